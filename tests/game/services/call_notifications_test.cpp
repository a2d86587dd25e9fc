/*
 * Checks how the reminder component picks a day and time and hands the result to a local reminder
 * center. A test fixes today's weekday and hour, starts a component with a seven-entry table, and
 * reads back what was scheduled. The component schedules during its first frame, so both the table
 * and the clock have to be set before that. Day choice and time parsing are also tested directly,
 * with no center involved.
 */
#include "game/services/call_notifications.h"

#include <gtest/gtest.h>

#include "engine/services/local_reminder_center.h"
#include "game/localization/all_languages.h"
#include "tests/game/services/services_fixture.h"

namespace velmora::game {
namespace {

class CallNotificationsTest : public testing::ServicesFixture {
  protected:
    // The center's clock is frozen at 1,800,000,000, so a due time can be checked as that number
    // plus the interval. The schedule is kept in a data file of the test.
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::LocalReminderSettings settings;
        settings.schedulePath = DataFile("reminders.sqlite");
        settings.clock = [] { return std::int64_t{1'800'000'000}; };
        center = std::make_unique<engine::LocalReminderCenter>(settings);
        engine::PlatformServices::notifications = center.get();
    }
    // The component's clock is static and would carry one test's weekday into the next if it
    // weren't cleared. The world is reset before the center so that no component outlives it.
    void TearDown() override {
        engine::World::Reset();
        CallNotifications::clock = nullptr;
        ServicesFixture::TearDown();
        center.reset();
    }
    // Builds seven entries that share one time and allows reminders just on the listed indexes. An
    // empty list gives a week in which no day is allowed.
    static std::vector<DayOfWeek> Table(std::vector<int> allowed,
                                        const std::string& time = "19:00:00") {
        std::vector<DayOfWeek> table(7);
        for (std::size_t i = 0; i < 7; ++i) table[i] = {"day" + std::to_string(i), false, time};
        for (int i : allowed) table[static_cast<std::size_t>(i)].alowRemind = true;
        return table;
    }
    // Replaces the component's clock with a fixed weekday and hour. Call it before Start, because
    // the delay is worked out from this time.
    static void Today(int dayOfWeek, int hour) {
        CallNotifications::clock = [=] {
            engine::LocalDateTime now;
            now.dayOfWeek = dayOfWeek;
            now.hour = hour;
            return now;
        };
    }
    CallNotifications* Start(std::vector<DayOfWeek> table, bool loop = true) {
        auto* call = Create<CallNotifications>("CallNotifications", [&](CallNotifications& c) {
            c.dayOfWeek = table;
            c.loopRemind = loop;
        });
        // The component starts in this frame, so its reminder is already in the center when Start
        // returns.
        engine::FrameLoop::RunFrame(1.0f / 60);
        return call;
    }

    std::unique_ptr<engine::LocalReminderCenter> center;
};

// minDateRemind is today plus four in all the cases, and the result is the number of days to add
// to those four. With only entry 6 allowed and today 1, the answer is 2, so the reminder falls 4 +
// 2 = 6 days ahead.
TEST_F(CallNotificationsTest, workedSchedulesPickTheirDay) {
    struct Case {
        std::vector<int> allowed;
        int today;
        int minDateRemind;
        int countToDate;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, 0, 4, 0},
        {{0, 1, 2, 3, 4, 5, 6}, 6, 10, 0},
        {{6}, 1, 5, 2},
        {{6}, 3, 7, 6},
        {{}, 0, 4, 4},
        {{0}, 4, 8, 0},
    };
    CallNotifications call;
    for (const Case& c : cases) {
        call.dayOfWeek = Table(c.allowed);
        EXPECT_EQ(call.CountToDate(c.minDateRemind), c.countToDate) << "today " << c.today;
    }
}

TEST_F(CallNotificationsTest, everyDayAllowedSchedulesFourDaysAheadAtEntryThreesTime) {
    Today(2, 20);
    // The other entries say midnight and entry 3 says 19:00, so the delay shows which entry's time
    // was used.
    auto table = Table({0, 1, 2, 3, 4, 5, 6}, "01/01/2017 00:00:00");
    table[3].time = "2017-01-01 19:00:00";
    CallNotifications* call = Start(table);
    // Four days less one hour, because 19:00 is an hour earlier in the day than the current 20:00:
    // 345600 - 3600 = 342000.
    EXPECT_EQ(call->timeDelay, 4 * 86400 - 3600);
    const auto scheduled = center->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.id, 1);
    EXPECT_EQ(scheduled[0].intervalSeconds, 342000);
    EXPECT_EQ(scheduled[0].dueUnixSeconds, 1'800'000'000 + 342000);
    EXPECT_EQ(scheduled[0].notification.title, AllLanguages::notifiTitle()[0]);
    EXPECT_EQ(scheduled[0].notification.text, AllLanguages::notifiContent()[0]);
    EXPECT_EQ(scheduled[0].notification.largeIcon, "app_icon");
    EXPECT_EQ(scheduled[0].notification.colour[1], 68);
}

TEST_F(CallNotificationsTest, startingAgainReschedulesAndAnUnreachableDayLeavesNothingPending) {
    Today(1, 8);
    Start(Table({6}));
    ASSERT_EQ(center->Scheduled().size(), 1u);
    // Six days as in the worked case, plus the 11 hours from 08:00 to 19:00.
    EXPECT_EQ(center->Scheduled()[0].intervalSeconds, 6 * 86400 + 11 * 3600);
    Today(3, 8);
    Start(Table({6}));  // index 9: nothing, and the earlier one is cancelled
    EXPECT_TRUE(center->Scheduled().empty());
}

// Without looping the repeat interval is 0, and the reminder is marked inexact.
TEST_F(CallNotificationsTest, oneTimeReminderUsesInexactTiming) {
    Today(0, 0);
    Start(Table({0, 1, 2, 3, 4, 5, 6}), false);
    ASSERT_EQ(center->Scheduled().size(), 1u);
    EXPECT_EQ(center->Scheduled()[0].intervalSeconds, 0);
    EXPECT_TRUE(center->Scheduled()[0].notification.inexact);
}

// Accepts a bare time, a date before it, and the 12-hour form, where 7 PM becomes 19 hours and
// 12:05 AM becomes 5 minutes. Text with no valid time, such as hour 25, gives 0, the same as
// midnight.
TEST(CallNotificationsTime, readsTheTimeOfDayOutOfDateTimeText) {
    const std::pair<const char*, int> cases[] = {
        {"19:00:00", 19 * 3600},
        {"2017-01-01 07:30:15", 7 * 3600 + 30 * 60 + 15},
        {"1/1/2017 7:00:00 PM", 19 * 3600},
        {"1/1/2017 12:05 AM", 5 * 60},
        {"soon", 0},
        {"25:00:00", 0},
        {"", 0},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(CallNotifications::SecondsOfDayIn(text), seconds) << text;
}

}  // namespace
}  // namespace velmora::game
