/*
 * Gathers one snapshot of the running game as JSON: clocks, what the game's hooks report, render
 * counters, stored entries and services.
 */
#include "app/state_dump.h"

#include "app/services_dump.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace velmora::app {

nlohmann::json DumpState(const GameHooks& hooks) {
    nlohmann::json state;
    state["time"] = engine::Time::unscaledTime;
    state["gameTime"] = engine::Time::time;
    state["frames"] = engine::Time::frameCount;
    // A hook that is not set gives an empty value, so the key is still there: {} for modules, null
    // for hero, [] for shown.
    state["modules"] = hooks.modules ? hooks.modules() : nlohmann::json::object();
    state["hero"] = hooks.hero ? hooks.hero() : nlohmann::json();
    state["shown"] = hooks.shown ? hooks.shown() : nlohmann::json::array();
    const engine::RenderStats& drawn = engine::Renderer::Stats();
    state["render"] = {{"drawCalls", drawn.drawCalls},
                       {"triangles", drawn.triangles},
                       {"uiDrawCalls", drawn.uiDrawCalls}};
    nlohmann::json store = nlohmann::json::object();
    // Without the hook the store stays {}. If a key comes twice, the later value wins.
    if (hooks.storeEntries)
        for (auto& [key, value] : hooks.storeEntries()) store[key] = value;
    state["store"] = store;
    state["services"] = DumpServices();
    return state;
}

}  // namespace velmora::app
