#pragma once
// The run's cast in "MainGame": the runner chosen by Modules::codeHeroUse
// (the first catalogue character when that code has no template, so a run
// always has a runner), the chaser behind it, and the camera's follow.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

void BuildRunnerCast(engine::SceneObject* parent, engine::SceneObject* camera);

}  // namespace velmora::content
