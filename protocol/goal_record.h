#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/result.h"

namespace velmora::protocol {

// Missions and challenges as the game reads them: ";"-separated records.
// The game trusts them as indexes and amounts, so the server refuses any
// record that could break a run before it is ever offered.
struct MissionRecord {
    std::string tag1, tag2;  // make records differ; not read by the game
    int itemIndex = 0;
    int count = 0;
    int rewardKind = 0;
    int rewardAmount = 0;
};

struct ChallengeRecord {
    std::string tag1, tag2;
    std::string word;
    int rewardKind = 0;
    int rewardMin = 0;
    int rewardMax = 0;  // exclusive
};

struct GoalLimits {
    int maxItemIndex = 31;
    int maxCount = 1000;
    int maxAmount = 100'000;
    std::size_t maxWordLetters = 16;
};

Result<MissionRecord> ParseMissionRecord(std::string_view record, const GoalLimits& limits);
Result<ChallengeRecord> ParseChallengeRecord(std::string_view record, const GoalLimits& limits);
inline Result<MissionRecord> ParseMissionRecord(std::string_view record) {
    return ParseMissionRecord(record, GoalLimits{});
}
inline Result<ChallengeRecord> ParseChallengeRecord(std::string_view record) {
    return ParseChallengeRecord(record, GoalLimits{});
}

std::string FormatMissionRecord(const MissionRecord& mission);
std::string FormatChallengeRecord(const ChallengeRecord& challenge);

}  // namespace velmora::protocol
