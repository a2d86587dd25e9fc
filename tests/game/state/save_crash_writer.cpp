// Child of the save crash test: saves the coin total over and over as the
// game does, reporting each save on stdout once it returned, until killed.
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

int main(int argc, char** argv) {
    using velmora::game::Modules;
    using velmora::game::SaveLoadData;
    if (argc != 3) return 2;
    velmora::engine::log::SetQuiet(true);
    std::string error;
    if (!SaveLoadData::OpenStore(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    SaveLoadData::SetKeyFromDevice(argv[2]);
    Modules::totalCoin = Modules::IntParseFast(SaveLoadData::LoadData("SaveCoin", true));
    while (true) {
        ++Modules::totalCoin;
        Modules::SaveCoin();
        std::printf("%d\n", Modules::totalCoin);
        std::fflush(stdout);
    }
}
