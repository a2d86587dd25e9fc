// The `velmora` page: the same game as the executable, with its arguments
// from the page address (app/web/pre.js). Tests and tools in the browser
// read the game's state through velmora_dump_state(), which writes it to the
// console as one line, "velmora-state {...}", the JSON --dump-state writes.
// They tap a button where a player would through velmora_button_centre(),
// find a text on the screen through velmora_text_rect(), and ask for the
// game's own screenshot of the next frame through velmora_screenshot().
#include <emscripten.h>

#include <iostream>
#include <string>

#include "app/game_wiring.h"
#include "app/presentation.h"
#include "app/screen_lookup.h"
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

// "X Y W H", the canvas pixels of the first label showing exactly `text`,
// or "" while none does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_text_rect(const char* text) {
    static std::string answer;
    answer.clear();
    if (const auto rect = velmora::app::TextScreenRect(text))
        answer = std::to_string(rect->x) + " " + std::to_string(rect->y) + " " +
                 std::to_string(rect->z) + " " + std::to_string(rect->w);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_screenshot(const char* file) {
    velmora::app::Presentation::ScreenshotNextFrame(file);
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::app::RunVelmora(args, velmora::app::GameWiring(), std::cout, std::cerr);
}
