#include "app/game_wiring.h"

namespace velmora::app {

const GameHooks& GameWiring() {
    static const GameHooks hooks = [] {
        GameHooks h;
        return h;
    }();
    return hooks;
}

}  // namespace velmora::app
