#pragma once
// A date stamp in the save data as the game writes one (its six parts under
// one prefix), set relative to the device's clock; the store must be open.
#include <ctime>
#include <string>
#include <utility>

#include "game/state/save_load_data.h"

namespace velmora::game::testing {

// Writes the stamp `prefix` as `seconds` before now (negative: in the future).
inline void StampSecondsAgo(const std::string& prefix, int seconds) {
    const std::time_t at = std::time(nullptr) - seconds;
    std::tm local{};
    localtime_r(&at, &local);
    const std::pair<const char*, int> parts[] = {
        {"Year", local.tm_year + 1900}, {"Month", local.tm_mon + 1}, {"Day", local.tm_mday},
        {"Hour", local.tm_hour},        {"Minute", local.tm_min},    {"Second", local.tm_sec}};
    for (auto [part, value] : parts) SaveLoadData::SaveInt(prefix + part, value);
}

}  // namespace velmora::game::testing
