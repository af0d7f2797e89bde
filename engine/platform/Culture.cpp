/*
 * Writes and reads dates and times by patterns such as "dd/MM/yyyy", and picks the culture that
 * supplies those patterns. Formatting and parsing both split the pattern into tokens with
 * Tokenize, then walk the tokens in order, so a letter means the same in both directions. The
 * current culture sits in one process-wide slot, filled from the environment on first use unless
 * SetCurrent came first. Parsing and lookup report failure as an empty optional.
 */
#include "engine/platform/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace sf {
namespace {

enum class Field { Literal, Day, Month, Year, Hour12, Hour24, Minute, Second, Designator };

// For a field, width is the number of repeated letters; a literal leaves it at 0 and carries its
// text instead.
struct Token {
    Field field = Field::Literal;
    int width = 0;
    std::string literal;
};

Field FieldOf(char c) {
    switch (c) {
        case 'd': return Field::Day;
        case 'M': return Field::Month;
        case 'y': return Field::Year;
        case 'h': return Field::Hour12;
        case 'H': return Field::Hour24;
        case 'm': return Field::Minute;
        case 's': return Field::Second;
        case 't': return Field::Designator;
        default: return Field::Literal;
    }
}

// Turns "h:mm tt" into Hour12 (width 1), ":", Minute (width 2), " " and Designator (width 2).
// Letters without a meaning here stand for themselves.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&](std::string_view text) {
        // Neighbouring literal pieces, quoted or not, join into one token.
        if (tokens.empty() || tokens.back().field != Field::Literal) tokens.push_back({});
        tokens.back().literal += text;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            const std::size_t end = pattern.find('\'', i + 1);
            // A quote left open takes the rest of the pattern; i then lands past the end and the
            // loop stops.
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            addLiteral(pattern.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // A backslash that ends the pattern has nothing to escape, so it falls through and becomes
        // a literal.
        if (c == '\\' && i + 1 < pattern.size()) {
            addLiteral(pattern.substr(i + 1, 1));
            i += 2;
            continue;
        }
        const Field field = FieldOf(c);
        if (field == Field::Literal) {
            addLiteral(pattern.substr(i, 1));
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        tokens.push_back({field, static_cast<int>(run), {}});
        i += run;
    }
    return tokens;
}

// The width is a minimum and never cuts digits: 7 at width 2 gives "07", 2024 at width 1 stays
// "2024".
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes must match first, because std::equal reads b for as many characters as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Order matters: when only the language matches, Find takes the first entry, so "en-AU" gets
// en-US.
std::vector<Culture> KnownCultures() {
    auto make = [](const char* name, const char* date, const char* time, const char* am, const char* pm,
                   const char* group) { return Culture{name, date, time, am, pm, group}; };
    return {
        make("en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", ","),
        make("en-GB", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", ","),
        make("en-IN", "dd-MM-yyyy", "HH:mm:ss", "AM", "PM", ","),
        make("de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", "."),
        make("fr-FR", "dd/MM/yyyy", "HH:mm:ss", "", "", "\xC2\xA0"),
        make("es-ES", "dd/MM/yyyy", "H:mm:ss", "", "", "."),
        make("it-IT", "dd/MM/yyyy", "HH:mm:ss", "", "", "."),
        make("pt-BR", "dd/MM/yyyy", "HH:mm:ss", "", "", "."),
        make("ru-RU", "dd.MM.yyyy", "H:mm:ss", "", "", "\xC2\xA0"),
        make("ja-JP", "yyyy/MM/dd", "H:mm:ss", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C", ","),
    };
}

std::optional<Culture>& CurrentSlot() {
    static std::optional<Culture> current;
    return current;
}

}  // namespace

// Uses the same pattern as ParseGeneral, so the two must change together.
std::string Culture::FormatGeneral(const LocalDateTime& time) const { return Format(time, GeneralPattern()); }

std::optional<LocalDateTime> Culture::ParseGeneral(std::string_view text) const {
    return Parse(text, GeneralPattern());
}

std::string Culture::Format(const LocalDateTime& time, std::string_view pattern) const {
    std::string out;
    for (const Token& t : Tokenize(pattern)) {
        // Longer runs count as two, so "ddd" prints as "dd" does; only the year pads to its full
        // run.
        const int width = std::min(t.width, 2);
        switch (t.field) {
            case Field::Literal: out += t.literal; break;
            case Field::Day: out += Padded(time.day, width); break;
            case Field::Month: out += Padded(time.month, width); break;
            case Field::Year: out += Padded(time.year, t.width); break;
            // Midnight and noon both show as 12, and 13 shows as 1.
            case Field::Hour12: out += Padded(time.hour % 12 == 0 ? 12 : time.hour % 12, width); break;
            case Field::Hour24: out += Padded(time.hour, width); break;
            case Field::Minute: out += Padded(time.minute, width); break;
            case Field::Second: out += Padded(time.second, width); break;
            case Field::Designator: {
                const std::string& d = time.hour < 12 ? amDesignator : pmDesignator;
                out += t.width == 1 ? d.substr(0, 1) : d;
                break;
            }
        }
    }
    return out;
}

// Moves through text and pattern together and gives up at the first mismatch. Numbers may be
// shorter than the pattern's run, so "dd" accepts "7". Fields missing from the pattern keep
// LocalDateTime's defaults.
std::optional<LocalDateTime> Culture::Parse(std::string_view text, std::string_view pattern) const {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);

    LocalDateTime time;
    // Hour and designator are held apart until the loop ends, since the pattern may put either one
    // first.
    int hour12 = -1;
    std::optional<bool> pm;
    std::size_t at = 0;
    for (const Token& t : Tokenize(pattern)) {
        if (t.field == Field::Literal) {
            for (char c : t.literal) {
                if (IsSpace(c)) {  // one space in the pattern stands for any run of spaces
                    if (at >= text.size() || !IsSpace(text[at])) return std::nullopt;
                    while (at < text.size() && IsSpace(text[at])) ++at;
                } else {
                    if (at >= text.size() || text[at] != c) return std::nullopt;
                    ++at;
                }
            }
            continue;
        }
        if (t.field == Field::Designator) {
            auto matches = [&](const std::string& d) {
                const std::string_view want = t.width == 1 ? std::string_view(d).substr(0, 1) : std::string_view(d);
                // An empty designator never matches, and at never exceeds text.size(), so substr
                // cannot throw.
                return !want.empty() && EqualsIgnoringCase(text.substr(at, want.size()), want) ? want.size() : 0;
            };
            if (std::size_t n = matches(amDesignator)) {
                pm = false;
                at += n;
            } else if (std::size_t n2 = matches(pmDesignator)) {
                pm = true;
                at += n2;
            } else if (!amDesignator.empty() || !pmDesignator.empty()) {
                // Reached only if the culture has a designator; with both empty, the token
                // consumes nothing and pm stays unset.
                return std::nullopt;
            }
            continue;
        }
        // The cap lets fields touch: "20240131" against "yyyyMMdd" splits into 2024, 01 and 31. It
        // also keeps value far from overflow.
        const std::size_t maxDigits = t.field == Field::Year ? 4 : 2;
        std::size_t n = 0;
        int value = 0;
        while (n < maxDigits && at + n < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n]))) {
            value = value * 10 + (text[at + n] - '0');
            ++n;
        }
        // A year needs exactly four digits, so "24" is refused rather than guessed at.
        if (n == 0 || (t.field == Field::Year && n != 4)) return std::nullopt;
        at += n;
        switch (t.field) {
            case Field::Day: time.day = value; break;
            case Field::Month: time.month = value; break;
            case Field::Year: time.year = value; break;
            case Field::Hour12: hour12 = value; break;
            case Field::Hour24: time.hour = value; break;
            case Field::Minute: time.minute = value; break;
            case Field::Second: time.second = value; break;
            default: break;
        }
    }
    // Text left over after the last token fails the parse.
    if (at != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0, so 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        // Without a designator the hour counts as morning.
        time.hour = hour12 % 12 + (pm.value_or(false) ? 12 : 0);
    }
    // The loop stores digits unchecked, even a month of 13, and leaves that judgement to IsValid.
    if (!time.IsValid()) return std::nullopt;
    return time;
}

Culture Culture::Invariant() { return Culture{"", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", ","}; }

// Tries the full name first, then the language alone: "de_AT.UTF-8" becomes "de-AT", which is not
// listed, so "de" finds de-DE.
std::optional<Culture> Culture::Find(std::string_view name) {
    // "de_DE.UTF-8@euro" -> "de-DE"
    std::string wanted(name.substr(0, name.find_first_of(".@")));
    std::replace(wanted.begin(), wanted.end(), '_', '-');
    if (wanted.empty()) return std::nullopt;
    const std::vector<Culture> known = KnownCultures();
    for (const Culture& c : known) {
        if (EqualsIgnoringCase(c.name, wanted)) return c;
    }
    const std::string language = wanted.substr(0, wanted.find('-'));
    for (const Culture& c : known) {
        if (EqualsIgnoringCase(std::string_view(c.name).substr(0, c.name.find('-')), language)) return c;
    }
    return std::nullopt;
}

Culture Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. One that is set but unknown still ends the search,
        // giving Invariant.
        if (!value || !*value) continue;
        // The first one set decides, as it does for the C library.
        return Find(value).value_or(Invariant());
    }
    return Invariant();
}

// The reference points into the shared slot, so a caller that keeps it sees the new values after
// SetCurrent.
const Culture& Culture::Current() {
    std::optional<Culture>& current = CurrentSlot();
    if (!current) current = FromEnvironment();
    return *current;
}

void Culture::SetCurrent(Culture culture) { CurrentSlot() = std::move(culture); }

}  // namespace sf
