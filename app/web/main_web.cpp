// The `velmora` page: the same game as the executable, with its arguments
// from the page address (app/web/pre.js). Tests and tools in the browser
// read the game's state through velmora_dump_state(), which writes it to the
// console as one line, "velmora-state {...}", the JSON --dump-state writes.
#include <emscripten.h>

#include <iostream>

#include "app/game_wiring.h"
#include "app/state_dump.h"
#include "app/velmora_app.h"

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_dump_state() {
    const nlohmann::json state = velmora::app::DumpState(velmora::app::GameWiring());
    std::cout << "velmora-state "
              << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::app::RunVelmora(args, velmora::app::GameWiring(), std::cout, std::cerr);
}
