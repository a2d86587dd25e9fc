/*
 * Prepares the saved state in a fixed order: the store is opened first, the launch count is read
 * and written back, and then the rest of the save is loaded into Modules. The resource object is
 * published last and kept across scenes if it has no parent.
 */
#include "game/state/load_data_game.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace velmora::game {

void LoadDataGame::Awake() {
    // 1. The screen sleep time-out stays the device's own.
    engine::Time::timeScale = 1;
    SaveLoadData::EnsureStore();

    // 2. The very first launch starts both free-reward cooldowns.
    const std::int64_t launches = SaveLoadData::LoadInt("SaveTotalUseGame", 0);
    // Clamped while still 64 bits wide, so a stored 5000 becomes 1000 and the cast to int cannot
    // lose digits.
    Modules::totalUseGame =
        static_cast<int>(std::clamp<std::int64_t>(launches, 0, kMaxTotalUseGame));
    // Tested before the count is raised below; afterwards it would be at least 1 and the first
    // launch would go unnoticed.
    if (Modules::totalUseGame == 0) {
        Modules::SaveNewDateTime("GetSkis");
        Modules::SaveNewDateTime("GetKey");
    }

    // 3.
    Modules::totalUseGame = std::min(Modules::totalUseGame + 1, kMaxTotalUseGame);
    // The count stops at the cap: 1000 plus 1 is stored as 1000 again.
    SaveLoadData::SaveInt("SaveTotalUseGame", Modules::totalUseGame);

    // 4, 5.
    Modules::LoadDataSave();
    Modules::listResources = listResources;
    if (listResources && !listResources->parent())
        engine::World::DontDestroyOnLoad(listResources.Get());
}

}  // namespace velmora::game
