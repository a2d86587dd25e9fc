#pragma once
// The ways out of the menu's own pages (the shop, the character page): back
// to the main page, either to play at once or home, and on to the
// leaderboards. A change that marked the run scene for a rebuild
// (statusGame over) has the main page reset the game on the way back.
#include "engine/core/object_ref.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::game {

class PageNavigation {
  public:
    // Shows the main page in place of `page`; with `play`, the run starts
    // (after the reset, when one is due).
    static void BackToMain(const engine::Ref<engine::SceneObject>& page, bool play);
    // Shows the leaderboards in place of `page` and starts their page.
    static void OnToBoards(const engine::Ref<engine::SceneObject>& page);
};

}  // namespace velmora::game
