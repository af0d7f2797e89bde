/*
 * Checks calendar dates and supplies the current local time. Now and SetClock share one stored
 * std::function: while it is empty the C library is asked, otherwise the function's result is
 * returned as it is, without a call to IsValid.
 */
#include "engine/platform/LocalDateTime.h"

#include <ctime>

namespace sf {
namespace {

// Built on first use, so a SetClock call during static initialisation still finds a constructed
// object.
std::function<LocalDateTime()>& Clock() {
    static std::function<LocalDateTime()> clock;
    return clock;
}

}  // namespace

int LocalDateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

LocalDateTime LocalDateTime::Now() {
    if (Clock()) return Clock()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};  // a leap second reads as :59
}

void LocalDateTime::SetClock(std::function<LocalDateTime()> clock) { Clock() = std::move(clock); }

}  // namespace sf
