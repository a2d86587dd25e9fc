#pragma once
// The mission and the challenge box of the main page: title, instruction,
// the offer (item and reward, or the word), the no-offer text, and the
// buttons "ButtonApplyCancelClick" and "ButtonCloseClick".
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class MissionsController;
class ChallengeController;
}  // namespace velmora::game

namespace velmora::content {

game::MissionsController* BuildMissionsBox(engine::SceneObject* canvas);
game::ChallengeController* BuildChallengeBox(engine::SceneObject* canvas);

}  // namespace velmora::content
