/*
 * Checks that reminders are kept in a file and outlive the object that scheduled them. A relaunch
 * is played by letting one center go out of scope and building another on the same path, while
 * `now` stands in for the system time. Due reminders come out by three routes: DueAtLaunch after
 * construction, TakeDue on request, or Poll passing them to the desktop callback.
 */
#include "engine/services/local_reminder_center.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/temp_dir.h"

namespace velmora::engine {
namespace {

using testing::TempDir;

class LocalReminderCenterTest : public ::testing::Test {
  protected:
    LocalReminderSettings Settings() {
        LocalReminderSettings settings;
        settings.schedulePath = dir.File("reminders.sqlite");
        // Captures the fixture, not a value, so a center that is already running sees later
        // changes to `now`.
        settings.clock = [this] { return now; };
        return settings;
    }
    // The id is fixed at 1, so two of these scheduled in one center replace each other whatever
    // their titles.
    static Notification Reminder(const std::string& title) {
        Notification n;
        n.id = 1;
        n.title = title;
        n.text = "Come back and run!";
        n.colour[0] = 255;
        n.colour[1] = 68;
        n.colour[2] = 68;
        n.colour[3] = 255;
        n.largeIcon = "app_icon";
        return n;
    }

    TempDir dir;
    std::int64_t now = 1'800'000'000;
};

TEST_F(LocalReminderCenterTest, scheduleSurvivesARelaunchWithEveryField) {
    {
        LocalReminderCenter center(Settings());
        ASSERT_TRUE(center.ScheduleRepeating(Reminder("Velmora"), 342000, 342000));
    }
    LocalReminderCenter center(Settings());
    const auto scheduled = center.Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // Holds because `now` has not moved: the due time is stored as an absolute second, not as a
    // delay that starts again at launch.
    EXPECT_EQ(scheduled[0].dueUnixSeconds, now + 342000);
    EXPECT_EQ(scheduled[0].intervalSeconds, 342000);
    EXPECT_EQ(scheduled[0].notification.title, "Velmora");
    EXPECT_EQ(scheduled[0].notification.text, "Come back and run!");
    EXPECT_EQ(scheduled[0].notification.colour[1], 68);
    EXPECT_EQ(scheduled[0].notification.largeIcon, "app_icon");
}

TEST_F(LocalReminderCenterTest, schedulingAnIdAgainReplacesItAndCancelRemovesIt) {
    LocalReminderCenter center(Settings());
    center.ScheduleOnce(Reminder("first"), 100);
    center.ScheduleOnce(Reminder("second"), 200);
    ASSERT_EQ(center.Scheduled().size(), 1u);
    EXPECT_EQ(center.Scheduled()[0].notification.title, "second");
    center.Cancel(1);
    EXPECT_TRUE(center.Scheduled().empty());
}

TEST_F(LocalReminderCenterTest, reminderDueWhileClosedIsShownOnceAtTheNextLaunch) {
    {
        LocalReminderCenter center(Settings());
        center.ScheduleOnce(Reminder("once"), 60);
        center.Poll();  // no desktop service: nothing shown, nothing lost
    }
    // An hour passes with no center alive, well beyond the 60-second delay.
    now += 3600;
    {
        LocalReminderCenter center(Settings());
        const auto& due = center.DueAtLaunch();
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0].title, "once");
    }
    // A third launch shows that handing the reminder out also removed it from the file, not just
    // from the second center's memory.
    LocalReminderCenter center(Settings());
    EXPECT_TRUE(center.DueAtLaunch().empty());
    EXPECT_TRUE(center.Scheduled().empty());
}

TEST_F(LocalReminderCenterTest, repeatingReminderMovesToItsNextTimeAheadWithoutStacking) {
    LocalReminderCenter center(Settings());
    center.ScheduleRepeating(Reminder("again"), 100, 1000);
    // Due times were 100, 1100, 2100 and 3100 seconds after the start, and the clock is now at
    // 3600. The four missed times give one reminder, and the next falls at 4100, which is now +
    // 500.
    now += 100 + 3500;  // three and a half repeats missed
    EXPECT_EQ(center.TakeDue().size(), 1u);
    ASSERT_EQ(center.Scheduled().size(), 1u);
    EXPECT_EQ(center.Scheduled()[0].dueUnixSeconds, now + 500);
}

TEST_F(LocalReminderCenterTest, desktopServiceShowsDueRemindersWhileRunning) {
    auto settings = Settings();
    std::vector<std::string> shown;
    bool desktopWorks = false;
    // The return value decides the reminder's fate: false keeps it scheduled for a later poll to
    // try again, true lets a one-off go.
    settings.desktop = [&](const Notification& n) {
        if (desktopWorks) shown.push_back(n.title);
        return desktopWorks;
    };
    LocalReminderCenter center(settings);
    center.ScheduleOnce(Reminder("desk"), 10);
    center.Poll();
    EXPECT_TRUE(shown.empty()) << "shown before its time";
    now += 20;
    center.Poll();
    EXPECT_EQ(center.Scheduled().size(), 1u) << "a refused desktop notification was dropped";
    desktopWorks = true;
    now += 1;
    center.Poll();
    EXPECT_EQ(shown, std::vector<std::string>{"desk"});
    EXPECT_TRUE(center.Scheduled().empty());
}

// Plain text at the schedule's path must not stop the center from working: it opens with nothing
// scheduled and still accepts a new reminder.
TEST_F(LocalReminderCenterTest, corruptScheduleIsSetAsideAndStartsEmpty) {
    {
        FILE* file = std::fopen(dir.File("reminders.sqlite").c_str(), "wb");
        std::fputs("not a schedule at all, just text that is long enough to be a header", file);
        std::fclose(file);
    }
    LocalReminderCenter center(Settings());
    EXPECT_TRUE(center.Scheduled().empty());
    EXPECT_TRUE(center.ScheduleOnce(Reminder("fresh"), 5));
}

}  // namespace
}  // namespace velmora::engine
