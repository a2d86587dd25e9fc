/*
 * Maps names to builder functions and switches between scenes, either at once through Load or
 * through a single pending request that LoadAsync stores and ApplyPendingLoad carries out. The
 * caller shares the SceneLoad with that request and polls it.
 */
#include "engine/core/scenes.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace velmora::engine {

namespace {
struct SceneState {
    std::map<std::string, Scenes::Builder> builders;
    std::shared_ptr<SceneLoad> pending;
    std::string active;
};
SceneState& S() {
    static SceneState s;
    return s;
}
}  // namespace

void Scenes::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool Scenes::Has(const std::string& name) { return S().builders.count(name) > 0; }

bool Scenes::Load(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        log::Error("scene '{}' is not registered", name);
        return false;
    }
    // Reached only for a registered name, so a failed lookup leaves the current scene in place.
    World::BeginNewScene();
    S().active = name;
    BuildScope scope;
    it->second();
    return true;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!Has(name)) {
        log::Error("scene '{}' is not registered", name);
        load->isDone = true;
        return load;
    }
    S().pending = load;
    return load;
}

const std::string& Scenes::ActiveName() { return S().active; }

void Scenes::ApplyPendingLoad() {
    // Emptied before Load, so a builder that calls LoadAsync leaves its request for the next call.
    std::shared_ptr<SceneLoad> load = std::move(S().pending);
    S().pending.reset();
    if (!load) return;
    Load(load->name);
    load->progress = 1;
    load->isDone = true;
}

void Scenes::Reset() {
    // Registered builders are kept.
    S().pending.reset();
    S().active.clear();
}

}  // namespace velmora::engine
