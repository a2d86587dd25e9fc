#pragma once
// One day of the reminder table.
#include <string>

namespace velmora::game {

struct DayOfWeek {
    std::string dayName;  // a label; the schedule does not read it
    bool alowRemind = false;
    std::string time;  // date-time text; only its hour, minute and second count
};

}  // namespace velmora::game
