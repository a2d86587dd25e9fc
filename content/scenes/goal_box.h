#pragma once
// The mission and the challenge box of the main page: title, instruction,
// the offer (item and reward, or the word), the no-offer text, and the
// buttons "ButtonApplyCancelClick" and "ButtonCloseClick". The controller
// goes on `host` (the main page, which starts it at every game reset); the
// builders return the dialog the menu opens.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

engine::SceneObject* BuildMissionsBox(engine::SceneObject* canvas, engine::SceneObject* host);
engine::SceneObject* BuildChallengeBox(engine::SceneObject* canvas, engine::SceneObject* host);

}  // namespace velmora::content
