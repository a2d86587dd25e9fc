#pragma once
#include "app/game_hooks.h"

namespace velmora::app {

// The hooks of the real game: its scenes, state, store and content checks.
const GameHooks& GameWiring();

}  // namespace velmora::app
