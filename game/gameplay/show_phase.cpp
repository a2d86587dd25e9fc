#include "game/gameplay/show_phase.h"

#include "game/state/modules.h"

namespace velmora::game {

bool PhaseAllowsShowing(float frontZ) {
    switch (Modules::statusGame) {
        case StatusGame::play:
            return true;
        case StatusGame::bonusEffect:
            if (Modules::useBonus) return true;
            [[fallthrough]];
        case StatusGame::menu:
        case StatusGame::start:
        case StatusGame::flyScene:
            // Nothing may pop up right in front of the runner outside play.
            return frontZ > Modules::rangeTakeOff;
        case StatusGame::pause:
        case StatusGame::over:
        case StatusGame::stop:
            return false;
    }
    return false;
}

}  // namespace velmora::game
