#pragma once
// Local wall-clock dates for the game's date stamps (daily reset, reward
// cooldowns). Local time, because a player's "new day" starts at their
// midnight.
#include <optional>

namespace velmora::engine {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 6;  // 0 = Sunday; 2000-01-01 was a Saturday
};

class LocalCalendar {
  public:
    static LocalDateTime Now();
    // A real local date-time from its parts, or empty when a part is out of
    // range or the day does not exist in that month (31 April, 29 Feb 2023).
    static std::optional<LocalDateTime> Make(int year, int month, int day, int hour, int minute,
                                             int second);
    // later − earlier in seconds (negative when `later` is earlier). Uses the
    // local time zone, so a daylight-saving change counts as the clock moved.
    static double SecondsBetween(const LocalDateTime& earlier, const LocalDateTime& later);
};

}  // namespace velmora::engine
