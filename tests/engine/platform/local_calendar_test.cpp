/*
 * Checks reading the local time, validating dates and measuring elapsed seconds, all under one
 * fixed European time zone. The fixture installs the zone before each test and puts the previous
 * one back afterwards, calling tzset both times so the C library picks up the change.
 */
#include "engine/platform/local_calendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <ctime>
#include <string>

namespace velmora::engine {
namespace {

// Runs the test body in a fixed zone so daylight-saving cases are real.
class LocalCalendarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old value is copied before setenv replaces it, and the flag separates an unset TZ
        // from an empty one.
        if (const char* tz = std::getenv("TZ")) saved_ = tz, hadTz_ = true;
        // POSIX rule form: needs no zone database on the machine.
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadTz_) {
            ::setenv("TZ", saved_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(LocalCalendarTest, nowMatchesTheLocalClock) {
    // Read before Now, so the two agree unless midnight falls between them; that is why only the
    // date parts are compared.
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = LocalCalendar::Now();
    std::tm parts{};
    localtime_r(&before, &parts);
    EXPECT_EQ(now.year, parts.tm_year + 1900);
    EXPECT_EQ(now.month, parts.tm_mon + 1);
    EXPECT_EQ(now.day, parts.tm_mday);
    EXPECT_EQ(now.dayOfWeek, parts.tm_wday);
    EXPECT_GE(now.second, 0);
    // 60 is allowed because the C time fields leave room for a leap second.
    EXPECT_LE(now.second, 60);
}

// Make returns an empty optional for out-of-range parts and does not roll them over as mktime
// would: hour 24 is refused, not turned into the next day. Weekdays count from Sunday as 0.
TEST_F(LocalCalendarTest, makeRejectsImpossibleDatesAndKnowsTheWeekday) {
    const auto leap = LocalCalendar::Make(2024, 2, 29, 12, 0, 0);
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->dayOfWeek, 4);  // Thursday
    EXPECT_EQ(LocalCalendar::Make(2018, 3, 7, 0, 0, 0)->dayOfWeek, 3);
    EXPECT_EQ(LocalCalendar::Make(2026, 12, 27, 0, 0, 0)->dayOfWeek, 0);  // Sunday
    EXPECT_FALSE(LocalCalendar::Make(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(LocalCalendar::Make(2023, 4, 31, 0, 0, 0));
    EXPECT_FALSE(LocalCalendar::Make(2023, 13, 1, 0, 0, 0));
    EXPECT_FALSE(LocalCalendar::Make(2023, 0, 1, 0, 0, 0));
    EXPECT_FALSE(LocalCalendar::Make(2023, 1, 1, 24, 0, 0));
    EXPECT_FALSE(LocalCalendar::Make(2023, 1, 1, 0, -1, 0));
    EXPECT_FALSE(LocalCalendar::Make(0, 1, 1, 0, 0, 0));
}

TEST_F(LocalCalendarTest, secondsBetweenFollowsTheLocalZone) {
    const auto a = *LocalCalendar::Make(2024, 12, 31, 23, 59, 30);
    const auto b = *LocalCalendar::Make(2025, 1, 1, 0, 0, 15);
    EXPECT_DOUBLE_EQ(LocalCalendar::SecondsBetween(a, b), 45.0);
    EXPECT_DOUBLE_EQ(LocalCalendar::SecondsBetween(b, a), -45.0);
    // The night clocks go forward (31 March 2024, 02:00 → 03:00) is an hour short.
    const auto evening = *LocalCalendar::Make(2024, 3, 30, 12, 0, 0);
    // Noon on the 30th is 11:00 UTC, but noon on the 31st is 10:00 UTC, so 24 hours on the clock
    // are 23 elapsed, or 82,800 seconds.
    const auto next = *LocalCalendar::Make(2024, 3, 31, 12, 0, 0);
    EXPECT_DOUBLE_EQ(LocalCalendar::SecondsBetween(evening, next), 23 * 3600.0);
}

}  // namespace
}  // namespace velmora::engine
