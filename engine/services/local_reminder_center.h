#pragma once
// Local notifications on this machine. The schedule is a key-value file in
// the data folder, durable when a call returns. A reminder that falls due
// while the game runs goes to the desktop's notification service when one
// was given; otherwise, and for reminders that fell due while the game was
// closed, it waits for the next launch: opening the schedule takes what is
// due (DueAtLaunch) for the game to show. A repeating reminder then moves to
// its next time in the future; a one-time reminder is gone once taken.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/notification_service.h"

namespace velmora::engine {

class KeyValueStore;

struct LocalReminderSettings {
    std::string schedulePath;
    std::function<std::int64_t()> clock;  // wall-clock seconds; the system clock when unset
    // Shows a notification on the desktop; false when it could not.
    std::function<bool(const Notification&)> desktop;
};

class LocalReminderCenter final : public NotificationService {
  public:
    explicit LocalReminderCenter(LocalReminderSettings settings);
    ~LocalReminderCenter() override;

    void Cancel(int id) override;
    bool ScheduleOnce(const Notification& notification, std::int64_t delaySeconds) override;
    bool ScheduleRepeating(const Notification& notification, std::int64_t firstDelaySeconds,
                           std::int64_t intervalSeconds) override;
    std::vector<ScheduledNotification> Scheduled() const override;

    // Reminders due now that no desktop service has shown, advanced or
    // removed as described above.
    std::vector<Notification> TakeDue();
    // What TakeDue gave when the schedule was opened.
    const std::vector<Notification>& DueAtLaunch() const { return dueAtLaunch_; }
    // Shows what falls due while the game runs, through the desktop service.
    void Poll();

    const std::string& Error() const { return error_; }

  private:
    std::int64_t Now() const;
    bool Store(const ScheduledNotification& entry);
    bool Advance(const ScheduledNotification& entry);

    LocalReminderSettings settings_;
    std::unique_ptr<KeyValueStore> store_;
    std::string error_;
    std::int64_t nextPollAt_ = 0;
    std::vector<Notification> dueAtLaunch_;
};

}  // namespace velmora::engine
