// The `velmora` executable: wires the game and its content into the driver.
#include <iostream>

#include "app/game_wiring.h"
#include "app/velmora_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::app::RunVelmora(args, velmora::app::GameWiring(), std::cout, std::cerr);
}
