/*
 * Turns semicolon-separated mission and challenge records into checked structs and back into text.
 * Each parser splits the record, insists on an exact field count, then checks the fields from left
 * to right and returns at the first failure, so a caller gets either a filled struct or one
 * reason. The formatters join the same fields in the same order and check nothing themselves.
 */
#include "protocol/goal_record.h"

#include <vector>

#include "protocol/text_checks.h"

namespace velmora::protocol {
namespace {

// Empty parts are kept, so there is one more part than there are separators: "a;;b" gives three
// and an empty text gives one empty part. The parts are views into the text and must not outlive
// it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The two free fields still travel through the game's save data, whose
// scrambler keeps letters and digits only.
bool IsValidTag(std::string_view tag) {
    return !tag.empty() && tag.size() <= 16 && IsAlphanumeric(tag);
}

// The upper bound goes to ParseDecimal and the lower one is tested here; out is left untouched on
// failure.
bool ParseBounded(std::string_view text, int min, int max, int& out) {
    const auto value = ParseDecimal(text, max);
    if (!value || *value < min) return false;
    out = static_cast<int>(*value);
    return true;
}

}  // namespace

Result<MissionRecord> ParseMissionRecord(std::string_view record, const GoalLimits& limits) {
    using R = Result<MissionRecord>;
    const auto fields = Split(record, ';');
    // A trailing ";" adds an empty seventh part, so such a record is refused as well.
    if (fields.size() != 6) return R::Fail("a mission has six fields");
    MissionRecord m;
    if (!IsValidTag(fields[0]) || !IsValidTag(fields[1])) {
        return R::Fail("fields 1 and 2 are 1-16 letters or digits");
    }
    m.tag1 = fields[0];
    m.tag2 = fields[1];
    if (!ParseBounded(fields[2], 0, limits.maxItemIndex, m.itemIndex)) {
        return R::Fail("bad item index");
    }
    if (!ParseBounded(fields[3], 1, limits.maxCount, m.count)) return R::Fail("bad count");
    if (!ParseBounded(fields[4], 0, 4, m.rewardKind)) return R::Fail("reward kind is 0-4");
    if (!ParseBounded(fields[5], 1, limits.maxAmount, m.rewardAmount)) {
        return R::Fail("bad reward amount");
    }
    return m;
}

Result<ChallengeRecord> ParseChallengeRecord(std::string_view record, const GoalLimits& limits) {
    using R = Result<ChallengeRecord>;
    const auto fields = Split(record, ';');
    if (fields.size() != 5) return R::Fail("a challenge has five fields");
    ChallengeRecord c;
    if (!IsValidTag(fields[0]) || !IsValidTag(fields[1])) {
        return R::Fail("fields 1 and 2 are 1-16 letters or digits");
    }
    c.tag1 = fields[0];
    c.tag2 = fields[1];
    const std::string_view word = fields[2];
    if (word.empty() || word.size() > limits.maxWordLetters) return R::Fail("bad word length");
    for (const char letter : word) {
        if (letter < 'A' || letter > 'Z') return R::Fail("the word is capital letters A-Z");
    }
    c.word = word;
    if (!ParseBounded(fields[3], 0, 4, c.rewardKind)) return R::Fail("reward kind is 0-4");
    // The last field holds both bounds, as in "10,50"; a single amount gives one part and fails.
    const auto range = Split(fields[4], ',');
    if (range.size() != 2 || !ParseBounded(range[0], 1, limits.maxAmount, c.rewardMin) ||
        !ParseBounded(range[1], 1, limits.maxAmount, c.rewardMax)) {
        return R::Fail("bad reward range");
    }
    // The maximum is exclusive, so "5,5" would leave no amount to choose while "5,6" leaves just
    // 5.
    if (c.rewardMin >= c.rewardMax) return R::Fail("reward range needs min < max");
    return c;
}

// Nothing is escaped: a ";" inside a tag would shift the later fields when the record is read
// back.
std::string FormatMissionRecord(const MissionRecord& m) {
    return m.tag1 + ";" + m.tag2 + ";" + std::to_string(m.itemIndex) + ";" +
           std::to_string(m.count) + ";" + std::to_string(m.rewardKind) + ";" +
           std::to_string(m.rewardAmount);
}

std::string FormatChallengeRecord(const ChallengeRecord& c) {
    return c.tag1 + ";" + c.tag2 + ";" + c.word + ";" + std::to_string(c.rewardKind) + ";" +
           std::to_string(c.rewardMin) + "," + std::to_string(c.rewardMax);
}

}  // namespace velmora::protocol
