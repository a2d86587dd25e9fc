#pragma once
// Scenes by name. A scene is a builder that creates its root objects; loading
// one replaces every object that was not kept with World::DontDestroyOnLoad.
#include <functional>
#include <memory>
#include <string>

namespace velmora::engine {

struct SceneLoad {
    std::string name;
    bool isDone = false;
    float progress = 0;  // 0 until the switch, 1 once the new scene is built
};

class Scenes {
  public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Builds the scene at once, inside a build scope (tests, first scene).
    static bool Load(const std::string& name);
    // Switches at the end of the current frame, after LateUpdate; the caller
    // polls isDone. Unknown names complete with isDone and progress 0.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    static const std::string& ActiveName();
    static void ApplyPendingLoad();  // called by the frame loop
    static void Reset();
};

}  // namespace velmora::engine
