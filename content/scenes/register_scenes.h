#pragma once
// The game's two scenes: the loading scene shown at launch, and "MainGame".
namespace velmora::content {

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kMainGameSceneName = "MainGame";

// Registers both scenes with engine::Scenes; the app then loads the loading scene.
void RegisterScenes();

void BuildLoadingScene();
void BuildMainGameScene();

}  // namespace velmora::content
