#pragma once
// Reschedules the one reminder (id 1) each time the game starts: cancelled
// first, then placed a few days ahead at a time of day from the seven-entry
// table, with the localized title and text. When the table allows no day
// in reach nothing is scheduled until the next start.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/local_calendar.h"
#include "game/services/day_of_week.h"

namespace velmora::game {

class CallNotifications : public engine::Component {
  public:
    static constexpr int kReminderId = 1;
    std::vector<DayOfWeek> dayOfWeek;
    int minDate = 4;
    int timeDelay = 10;
    bool loopRemind = true;
    // The device's clock; tests set their own.
    static inline std::function<engine::LocalDateTime()> clock;

    void Start() override;
    int CountToDate(int minDateRemind) const;
    int SecondOnDate(int index) const;
    // hour × 3600 + minute × 60 + second of a date-time text; 0 when unreadable.
    static int SecondsOfDayIn(const std::string& text);

  private:
    static engine::LocalDateTime Now();
};

}  // namespace velmora::game
