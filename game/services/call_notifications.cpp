/*
 * Replaces the earlier reminder with a new one through the platform's notification service, if
 * there is one. Start drives it: CountToDate walks the table to get a number of days, SecondOnDate
 * gives the signed distance from the current time of day to a table entry's time, and both go into
 * timeDelay in seconds.
 */
#include "game/services/call_notifications.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/services/platform_services.h"
#include "game/localization/all_languages.h"
#include "game/services/localized_text.h"
#include "game/state/modules.h"

namespace velmora::game {

namespace {

// Reads digits at `at`; -1 when there are none or too many.
int Digits(const std::string& text, std::size_t& at, int maxDigits) {
    // Moves at past the digits taken, so the caller goes on from there. Reading 123 with a limit
    // of 2 gives 12 and leaves at on the 3.
    int value = 0;
    int count = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           count < maxDigits) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    return count == 0 ? -1 : value;
}

}  // namespace

engine::LocalDateTime CallNotifications::Now() {
    return clock ? clock() : engine::LocalCalendar::Now();
}

int CallNotifications::SecondsOfDayIn(const std::string& text) {
    // The time is the first "H:MM" or "H:MM:SS" in the text, with an
    // optional AM/PM after it ("1/1/2017 7:00:00 PM", "2017-01-01 19:00:00").
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (!std::isdigit(static_cast<unsigned char>(text[start]))) continue;
        // Tries a run of digits from its first digit alone; otherwise 100:30 would be read from
        // its second digit as 00:30.
        if (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) continue;
        std::size_t at = start;
        int hour = Digits(text, at, 2);
        if (at >= text.size() || text[at] != ':') continue;
        ++at;
        const int minute = Digits(text, at, 2);
        int second = 0;
        if (at < text.size() && text[at] == ':') {
            ++at;
            second = Digits(text, at, 2);
        }
        while (at < text.size() && text[at] == ' ') ++at;
        const std::string rest = text.substr(at, 2);
        const bool pm = rest == "PM" || rest == "pm";
        const bool am = rest == "AM" || rest == "am";
        if ((pm || am) && (hour < 1 || hour > 12)) return 0;
        // 7 PM becomes 19, so 7:00:00 PM gives 68400; 12 AM becomes 0 and 12 PM stays 12.
        if (pm && hour != 12) hour += 12;
        if (am && hour == 12) hour = 0;
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
            return 0;
        return hour * 3600 + minute * 60 + second;
    }
    return 0;
}

int CallNotifications::CountToDate(int minDateRemind) const {
    int m = minDateRemind;
    // Takes off one week at most: a sum of 8 to 14 folds to 1 to 7, and m - 1 is the table index
    // where the walk begins.
    if (m >= 8) m -= 7;
    const int count = static_cast<int>(dayOfWeek.size());
    if (m - 1 < 0) return 0;  // not an index of the table
    int k = m - 1;
    while (k < count && !dayOfWeek[static_cast<std::size_t>(k)].alowRemind) ++k;
    // Steps from the first index to the next allowed day: with m 3, entries 2 and 3 off and entry
    // 4 on, k is 4 and the result is 2.
    if (k > m - 1) return k - m + 1;
    if (m - 1 <= 0) return 0;
    for (int j = 0; j <= m - 2 && j < count; ++j)
        if (dayOfWeek[static_cast<std::size_t>(j)].alowRemind) return j;
    return m - 1;
}

// The index must lie inside the table, which Start checks first. The result is negative when the
// entry's time has already gone by today: 19:00:00 seen at 20:30:00 is 68400 - 73800 = -5400.
int CallNotifications::SecondOnDate(int index) const {
    const engine::LocalDateTime now = Now();
    const int target = SecondsOfDayIn(dayOfWeek[static_cast<std::size_t>(index)].time);
    return target - (now.hour * 3600 + now.minute * 60 + now.second);
}

void CallNotifications::Start() {
    engine::NotificationService* service = engine::PlatformServices::notifications;
    if (!service) return;
    service->Cancel(kReminderId);
    const int w = Now().dayOfWeek;
    const int days = CountToDate(minDate + w) + minDate;
    const int index = days - 1;
    if (index < 0 || index >= static_cast<int>(dayOfWeek.size())) return;  // no day in reach
    const int secs = SecondOnDate(index);
    // A negative secs shortens the wait: 5 days and -5400 give 432000 - 5400 = 426600.
    timeDelay = days * 86400 + secs;
    engine::log::Info("=====");
    engine::log::Info("Rimind after: {} days count down: {} secs", days, timeDelay);
    engine::log::Info("======");
    engine::Notification reminder;
    reminder.id = kReminderId;
    reminder.title = LocalizedText(AllLanguages::notifiTitle());
    reminder.text = LocalizedText(AllLanguages::notifiContent());
    const std::uint8_t colour[4] = {255, 68, 68, 255};
    std::copy(colour, colour + 4, reminder.colour);
    reminder.largeIcon = "app_icon";
    if (loopRemind) {
        service->ScheduleRepeating(reminder, timeDelay, timeDelay);
    } else {
        reminder.inexact = true;
        service->ScheduleOnce(reminder, timeDelay);
    }
}

}  // namespace velmora::game
