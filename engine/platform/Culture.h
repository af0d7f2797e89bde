// The conventions of the player's language and region that the game shows or stores: the
// general date-and-time pattern (short date, a space, long time), the AM/PM designators and the
// digit-group separator. Patterns use the letters d, M, yyyy, h, H, m, s and tt (one letter is
// the number without padding, two pad to two digits); text in single quotes is literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/LocalDateTime.h"

namespace sf {

struct Culture {
    std::string name;              // "en-US"; empty for the invariant culture
    std::string shortDatePattern;  // "M/d/yyyy"
    std::string longTimePattern;   // "h:mm:ss tt"
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string numberGroupSeparator = ",";

    std::string GeneralPattern() const { return shortDatePattern + " " + longTimePattern; }

    // Writes the time in the general pattern ("12/31/2024 11:05:09 PM" in en-US).
    std::string FormatGeneral(const LocalDateTime& time) const;
    // Reads a text written in the general pattern. Padding is optional, the designators are
    // matched without regard to case and spaces around the text are ignored; anything else that
    // does not fit the pattern, or a date that does not exist, gives nothing.
    std::optional<LocalDateTime> ParseGeneral(std::string_view text) const;

    std::string Format(const LocalDateTime& time, std::string_view pattern) const;
    std::optional<LocalDateTime> Parse(std::string_view text, std::string_view pattern) const;

    static Culture Invariant();
    // A culture by name: "de-DE", "de_DE.UTF-8" or just "de" (the first region we know for the
    // language). Nothing for a name we have no table for.
    static std::optional<Culture> Find(std::string_view name);
    // From LC_ALL, LC_TIME or LANG, in that order; the invariant culture when none is known.
    static Culture FromEnvironment();

    // The culture the game formats with: the environment's until one is set.
    static const Culture& Current();
    static void SetCurrent(Culture culture);
};

}  // namespace sf
