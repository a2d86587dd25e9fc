// Any bytes as a mission or challenge record: an accepted record always
// formats to a record that parses to the same values, and stays within
// what the game can use.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/goal_record.h"

using namespace velmora::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    const GoalLimits limits;
    if (auto mission = ParseMissionRecord(record)) {
        if (mission->rewardKind < 0 || mission->rewardKind > 4 || mission->count < 1 ||
            mission->itemIndex > limits.maxItemIndex) {
            std::abort();
        }
        const std::string text = FormatMissionRecord(mission.value());
        auto again = ParseMissionRecord(text);
        if (!again || FormatMissionRecord(again.value()) != text) std::abort();
    }
    if (auto challenge = ParseChallengeRecord(record)) {
        if (challenge->word.empty() || challenge->rewardMin >= challenge->rewardMax ||
            challenge->rewardKind < 0 || challenge->rewardKind > 4) {
            std::abort();
        }
        const std::string text = FormatChallengeRecord(challenge.value());
        auto again = ParseChallengeRecord(text);
        if (!again || FormatChallengeRecord(again.value()) != text) std::abort();
    }
    return 0;
}
