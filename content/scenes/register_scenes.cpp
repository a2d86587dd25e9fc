/*
 * Ties each scene name to its builder function, so engine::Scenes can find it by name.
 */
#include "content/scenes/register_scenes.h"

#include "engine/core/scenes.h"

namespace velmora::content {

void RegisterScenes() {
    engine::Scenes::Register(kLoadingSceneName, BuildLoadingScene);
    engine::Scenes::Register(kMainGameSceneName, BuildMainGameScene);
}

}  // namespace velmora::content
