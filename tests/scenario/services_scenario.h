#pragma once
// Launches of the whole game for the platform services' scenarios: a script
// of driver verbs, the dump's services part, and the save data prepared as
// a returning player left it.
#include "game/state/save_load_data.h"
#include "tests/game/state/date_stamp.h"
#include "tests/scenario/scenario_support.h"

namespace velmora::testing {

// The menu is up and its services have reported (the recorder's ready
// event comes a frame after the page's first).
inline constexpr const char* kAtMenu =
    "0 await statusGame menu 10\n"
    "+0 click ButtonShopClick 20\n"
    "+0 click ButtonGoHomeClick\n"
    "+0.5 await statusGame menu\n";

class ServicesScenario : public Scenario {
  protected:
    nlohmann::json Play(const std::string& lines, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--device-id", "services01", "--seed", "7"};
        args.insert(args.end(), more.begin(), more.end());
        return LaunchScript(lines, std::move(args));
    }
    static const nlohmann::json& Advert(const nlohmann::json& state, const char* kind) {
        return state["services"]["adverts"][kind];
    }
    // The free reward's cooldown runs on the device's clock: the player last
    // watched its video `seconds` ago.
    void StampSecondsAgo(const std::string& prefix, int seconds) {
        std::string error;
        ASSERT_TRUE(game::SaveLoadData::OpenStore((dir_ / "save.sqlite").string(), error)) << error;
        game::testing::StampSecondsAgo(prefix, seconds);
        game::SaveLoadData::CloseStore();
    }
};

}  // namespace velmora::testing
