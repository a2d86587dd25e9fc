#pragma once
// The run's cast in "MainGame": the main page places the runner chosen by
// Modules::codeHeroUse from the character list the loading scene filled, and
// the chaser from the template set here; the camera follows the runner.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageMainGame;
}

namespace velmora::content {

void SetupRunnerCast(game::PageMainGame& page, engine::SceneObject* camera);

}  // namespace velmora::content
