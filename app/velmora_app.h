#pragma once
// The `velmora` program as a library entry point, so scenario tests can run
// the real game loop in-process exactly as the command line does.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/game_hooks.h"

namespace velmora::app {

// Exit status: 0 normal, 2 for bad options, scripts or content.
int RunVelmora(const std::vector<std::string>& args, const GameHooks& hooks, std::ostream& out,
               std::ostream& err);

}  // namespace velmora::app
