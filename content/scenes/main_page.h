#pragma once
// The main page on the camera object of the game scene's main page root.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageMainGame;
}

namespace velmora::content {

game::PageMainGame* BuildMainPage(engine::SceneObject* main, engine::SceneObject* camera);

}  // namespace velmora::content
