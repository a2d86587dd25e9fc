#pragma once
// Local notifications as the game sees it: one-time and repeating
// reminders by id, cancelled by id. Scheduling an id replaces what that id
// held. Times are wall-clock seconds (the reminder is for a player who is
// not playing), so they survive the game being closed.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::engine {

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    std::uint8_t colour[4] = {255, 255, 255, 255};  // RGBA background
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string largeIcon;
    bool inexact = false;  // may come a little late, to save power
};

struct ScheduledNotification {
    Notification notification;
    std::int64_t dueUnixSeconds = 0;
    std::int64_t intervalSeconds = 0;  // 0: once
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void Cancel(int id) = 0;
    // False when the schedule cannot be kept (storage failure).
    virtual bool ScheduleOnce(const Notification& notification, std::int64_t delaySeconds) = 0;
    virtual bool ScheduleRepeating(const Notification& notification, std::int64_t firstDelaySeconds,
                                   std::int64_t intervalSeconds) = 0;
    // Sorted by id.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace velmora::engine
