#pragma once
#include <nlohmann/json.hpp>

#include "app/game_hooks.h"

namespace velmora::app {

// The JSON written by --dump-state: time, frames, modules, hero, shown, store,
// services.
nlohmann::json DumpState(const GameHooks& hooks);

}  // namespace velmora::app
