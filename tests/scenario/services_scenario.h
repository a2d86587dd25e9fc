#pragma once
// Launches of the whole game for the platform services' scenarios: a script
// of driver verbs, the dump's services part, and the save data prepared as
// a returning player left it.
#include <algorithm>
#include <ctime>

#include "game/state/save_load_data.h"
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
        const std::string script = (dir_ / "script.txt").string();
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--device-id", "services01", "--seed",
                                      "7",           "--script",   script};
        args.insert(args.end(), more.begin(), more.end());
        return Launch(args);
    }
    static const nlohmann::json& Advert(const nlohmann::json& state, const char* kind) {
        return state["services"]["adverts"][kind];
    }
    static bool Shown(const nlohmann::json& state, const std::string& name) {
        const auto& shown = state["shown"];
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    // The free reward's cooldown runs on the device's clock: the player last
    // watched its video `seconds` ago.
    void StampSecondsAgo(const std::string& prefix, int seconds) {
        std::string error;
        ASSERT_TRUE(game::SaveLoadData::OpenStore((dir_ / "save.sqlite").string(), error)) << error;
        const std::time_t at = std::time(nullptr) - seconds;
        std::tm local{};
        localtime_r(&at, &local);
        const std::pair<const char*, int> parts[] = {
            {"Year", local.tm_year + 1900}, {"Month", local.tm_mon + 1}, {"Day", local.tm_mday},
            {"Hour", local.tm_hour},        {"Minute", local.tm_min},    {"Second", local.tm_sec}};
        for (auto [part, value] : parts) game::SaveLoadData::SaveInt(prefix + part, value);
        game::SaveLoadData::CloseStore();
    }
};

}  // namespace velmora::testing
