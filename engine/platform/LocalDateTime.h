// A date and time on the player's local clock, to the second.
#pragma once

#include <functional>

namespace sf {

struct LocalDateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
    auto operator<=>(const LocalDateTime&) const = default;

    // True when every field is in range for a real calendar date (leap years included).
    bool IsValid() const;
    static int DaysInMonth(int year, int month);

    // The local clock, or the clock set for tests.
    static LocalDateTime Now();
    // Replaces the clock (for tests: "today" is whatever they say); an empty function restores it.
    static void SetClock(std::function<LocalDateTime()> clock);
};

}  // namespace sf
