// The `velmora` page: the same game as the executable, with its arguments
// from the page address (app/web/pre.js). Tests and tools in the browser
// read the game's state through velmora_dump_state(), which writes it to the
// console as one line, "velmora-state {...}", the JSON --dump-state writes.
// They tap a button where a player would through velmora_button_centre().
#include <emscripten.h>

#include <iostream>
#include <string>

#include "app/button_lookup.h"
#include "app/game_wiring.h"
#include "app/state_dump.h"
#include "app/velmora_app.h"

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_dump_state() {
    const nlohmann::json state = velmora::app::DumpState(velmora::app::GameWiring());
    std::cout << "velmora-state "
              << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

// "X Y", the canvas pixel where a tap presses the active button of that
// name, or "" while there is none on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_button_centre(const char* name) {
    static std::string answer;
    answer.clear();
    if (const velmora::app::FoundButton found = velmora::app::FindButton(name))
        if (const auto centre = velmora::app::ButtonScreenCentre(*found.object))
            answer = std::to_string(centre->x) + " " + std::to_string(centre->y);
    return answer.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::app::RunVelmora(args, velmora::app::GameWiring(), std::cout, std::cerr);
}
