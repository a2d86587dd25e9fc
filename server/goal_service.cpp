/*
 * Turns a UTC day into the mission or challenge offered on it. Publish checks the day, then the
 * record, and only then writes to the store; Current reads the store for the day and falls back on
 * Rotation, which picks from two fixed tables by counting days. Nothing is kept here between
 * calls: the store holds what was published, and the rotation is worked out afresh from the date
 * alone.
 */
#include "server/goal_service.h"

#include <array>
#include <cstdio>

#include "protocol/goal_record.h"
#include "protocol/text_checks.h"

namespace velmora::server {
namespace {

struct BuiltInMission {
    int item, count, kind, amount;
};
// Kept to the first mission items, which every build of the game has.
constexpr std::array<BuiltInMission, 7> kMissions = {{
    {0, 10, 0, 500},
    {1, 5, 1, 2},
    {2, 8, 0, 800},
    {0, 20, 2, 1},
    {1, 12, 3, 1},
    {2, 15, 4, 1},
    {3, 6, 0, 1000},
}};
struct BuiltInChallenge {
    const char* word;
    int kind, min, max;
};
// Rotation's second tag counts modulo a literal 7, the length of both tables; a table of another
// length needs that 7 changed with it, or one tag would stand for different goals.
constexpr std::array<BuiltInChallenge, 7> kChallenges = {{
    {"RUN", 0, 300, 800},
    {"JUMP", 1, 1, 4},
    {"COIN", 0, 500, 1200},
    {"DASH", 2, 1, 3},
    {"FAST", 3, 1, 3},
    {"ROLL", 4, 1, 3},
    {"VELMORA", 0, 1000, 3000},
}};

// Expects a day already in YYYY-MM-DD form, as the result of sscanf is not looked at. 2024-01-01
// gives 19723.
long DaysSinceEpoch(const std::string& day) {
    int y = 0, m = 0, d = 0;
    std::sscanf(day.c_str(), "%d-%d-%d", &y, &m, &d);
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month(m),
                                          std::chrono::day(d)};
    return std::chrono::sys_days(ymd).time_since_epoch().count();
}

}  // namespace

std::string GoalService::DayOf(std::chrono::system_clock::time_point now) {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

bool GoalService::IsValidDay(const std::string& day) {
    // The length comes first, so that the substr calls below stay in range.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    const auto y = protocol::ParseDecimal(day.substr(0, 4), 9999);
    const auto m = protocol::ParseDecimal(day.substr(5, 2), 12);
    const auto d = protocol::ParseDecimal(day.substr(8, 2), 31);
    if (!y || !m || !d || *y < 2000) return false;
    const std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(*y)),
                                          std::chrono::month(static_cast<unsigned>(*m)),
                                          std::chrono::day(static_cast<unsigned>(*d))};
    // Catches what the upper bounds let through: a zero month or day, and dates such as
    // 2023-02-29.
    return ymd.ok();
}

std::string GoalService::Rotation(GoalKind kind, const std::string& day) {
    // For 2024-01-01 the index is 19723 and 19723 % 7 is 4, so the tags are D20240101 and B4 and
    // the challenge is the FAST row.
    const long index = DaysSinceEpoch(day);
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
    std::string tag1 = "D";
    tag1.append(day, 0, 4).append(day, 5, 2).append(day, 8, 2);
    std::string tag2 = "B";
    tag2 += std::to_string(index % 7);
    if (kind == GoalKind::mission) {
        const auto& m = kMissions[static_cast<std::size_t>(index) % kMissions.size()];
        return protocol::FormatMissionRecord({tag1, tag2, m.item, m.count, m.kind, m.amount});
    }
    const auto& c = kChallenges[static_cast<std::size_t>(index) % kChallenges.size()];
    return protocol::FormatChallengeRecord({tag1, tag2, c.word, c.kind, c.min, c.max});
}

Status GoalService::Publish(GoalKind kind, const std::string& record, const std::string& day) {
    if (!IsValidDay(day)) return Failed("day must be YYYY-MM-DD");
    if (kind == GoalKind::mission) {
        if (auto parsed = protocol::ParseMissionRecord(record); !parsed) {
            return Failed("mission record refused: " + parsed.error());
        }
    } else if (auto parsed = protocol::ParseChallengeRecord(record); !parsed) {
        return Failed("challenge record refused: " + parsed.error());
    }
    return store_.PublishGoal(kind, day, record);
}

protocol::Result<std::string> GoalService::Current(GoalKind kind,
                                                   std::chrono::system_clock::time_point now) {
    const std::string day = DayOf(now);
    auto published = store_.GoalForDay(kind, day);
    // A store failure is returned, not covered up by the rotation; only a day with nothing
    // published falls through to it.
    if (!published) return protocol::Result<std::string>::Fail(published.error());
    if (published.value()) return *published.value();
    return Rotation(kind, day);
}

}  // namespace velmora::server
