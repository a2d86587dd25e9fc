#include "engine/platform/local_calendar.h"

#include <ctime>

namespace velmora::engine {
namespace {

LocalDateTime FromTm(const std::tm& parts) {
    LocalDateTime out;
    out.year = parts.tm_year + 1900;
    out.month = parts.tm_mon + 1;
    out.day = parts.tm_mday;
    out.hour = parts.tm_hour;
    out.minute = parts.tm_min;
    out.second = parts.tm_sec;
    out.dayOfWeek = parts.tm_wday;
    return out;
}

std::tm ToTm(const LocalDateTime& value) {
    std::tm parts{};
    parts.tm_year = value.year - 1900;
    parts.tm_mon = value.month - 1;
    parts.tm_mday = value.day;
    parts.tm_hour = value.hour;
    parts.tm_min = value.minute;
    parts.tm_sec = value.second;
    parts.tm_isdst = -1;  // let the zone rules decide, as the wall clock did
    return parts;
}

}  // namespace

LocalDateTime LocalCalendar::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return FromTm(parts);
}

std::optional<LocalDateTime> LocalCalendar::Make(int year, int month, int day, int hour, int minute,
                                                 int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    LocalDateTime wanted{year, month, day, hour, minute, second, 0};
    std::tm parts = ToTm(wanted);
    std::mktime(&parts);
    // mktime rolls 31 April over to 1 May: a changed date means no such day.
    if (parts.tm_year != year - 1900 || parts.tm_mon != month - 1 || parts.tm_mday != day) {
        return std::nullopt;
    }
    wanted.dayOfWeek = parts.tm_wday;
    // A wall time skipped by a daylight-saving jump is moved by mktime; keep
    // the normalized hour so differences stay consistent.
    wanted.hour = parts.tm_hour;
    wanted.minute = parts.tm_min;
    return wanted;
}

double LocalCalendar::SecondsBetween(const LocalDateTime& earlier, const LocalDateTime& later) {
    std::tm a = ToTm(earlier);
    std::tm b = ToTm(later);
    return std::difftime(std::mktime(&b), std::mktime(&a));
}

}  // namespace velmora::engine
