#pragma once
// The main page's record and share-video buttons, on the menu, with their
// component on the main page's root.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

void BuildRecordButtons(engine::SceneObject* main, engine::SceneObject* menu);

}  // namespace velmora::content
