/*
 * Checks a culture's date text in both directions, its lookup by locale name and its choice from
 * the environment. Most tests get their culture through one helper, which turns a failed lookup
 * into a test failure and carries on with the invariant culture. The environment test changes
 * variables of the whole process, so it saves them first and puts them back last.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Culture.h"

namespace sf {
namespace {

// A missing culture is reported without ending the test, and the invariant one stands in so that
// the caller's later checks still run.
Culture Named(const char* name) {
    std::optional<Culture> c = Culture::Find(name);
    if (!c) ADD_FAILURE() << "no culture " << name;
    return c.value_or(Culture::Invariant());
}

TEST(Culture, GeneralPatternWritesAndReadsBackEachCulture) {
    struct Case {
        const char* culture;
        LocalDateTime time;
        const char* text;
    };
    // The first two rows pin the 12-hour clock: hour 0 is written as 12 AM and hour 12 as 12 PM.
    // Spain writes hour 7 without a leading zero, while Britain pads 8 to 08.
    const Case cases[] = {
        {"en-US", {2024, 1, 5, 0, 0, 0}, "1/5/2024 12:00:00 AM"},
        {"en-US", {2024, 1, 5, 12, 7, 3}, "1/5/2024 12:07:03 PM"},
        {"en-US", {2024, 12, 31, 23, 5, 9}, "12/31/2024 11:05:09 PM"},
        {"en-GB", {2024, 2, 29, 8, 0, 59}, "29/02/2024 08:00:59"},
        {"de-DE", {2024, 1, 5, 23, 5, 9}, "05.01.2024 23:05:09"},
        {"es-ES", {2024, 1, 5, 7, 5, 9}, "05/01/2024 7:05:09"},
        {"ja-JP", {2024, 1, 5, 23, 5, 9}, "2024/01/05 23:05:09"},
        {"", {2024, 1, 5, 23, 5, 9}, "01/05/2024 23:05:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Find gives nothing for an empty name, so the invariant culture is asked for directly.
        const Culture culture = *c.culture ? Named(c.culture) : Culture::Invariant();
        EXPECT_EQ(culture.FormatGeneral(c.time), c.text);
        EXPECT_EQ(culture.ParseGeneral(c.text), c.time);
    }
}

TEST(Culture, ReadingIsLenientAboutPaddingCaseAndSpacesOnly) {
    const Culture us = Named("en-US");
    const LocalDateTime expected{2024, 3, 7, 13, 4, 5};
    for (const char* text : {"03/07/2024 01:04:05 PM", "3/7/2024 1:04:05 pm", "  3/7/2024   1:04:05 PM \n"}) {
        EXPECT_EQ(us.ParseGeneral(text), expected) << text;
    }
    // Well-formed text still fails on a wrong value: 2023 has no 29 February, 13 is no month, and
    // with AM or PM the hour must be 1 to 12.
    for (const char* text : {"", "yesterday", "2/30/2024 1:00:00 AM", "2/29/2023 1:00:00 AM", "13/1/2024 1:00:00 AM",
                             "1/1/2024 13:00:00 PM", "1/1/2024 0:00:00 AM", "1/1/2024 1:60:00 AM",
                             "1/1/2024 1:00:00", "1/1/2024 1:00:00 AM later", "1/1/24 1:00:00 AM",
                             "05.01.2024 23:05:09", "1/1/2024 1:00:00 XM", "-1/1/2024 1:00:00 AM"}) {
        EXPECT_EQ(us.ParseGeneral(text), std::nullopt) << text;
    }
}

TEST(Culture, FoundByLocaleNameOrLanguage) {
    EXPECT_EQ(Named("de_DE.UTF-8@euro").name, "de-DE");
    EXPECT_EQ(Named("en-gb").name, "en-GB");
    EXPECT_EQ(Named("en_AU.UTF-8").name, "en-US");  // a region we have no table for: its language's first
    EXPECT_EQ(Culture::Find("C"), std::nullopt);
    EXPECT_EQ(Culture::Find("POSIX"), std::nullopt);
    EXPECT_EQ(Culture::Find(""), std::nullopt);
}

TEST(Culture, EnvironmentDecidesInTheOrderTheCLibraryUses) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* expected;
    };
    // The first variable that is set decides, even when it names no culture: LC_ALL as C.UTF-8
    // gives the invariant culture although LANG asks for French.
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de-DE"},
        {nullptr, "en_GB.UTF-8", "fr_FR.UTF-8", "en-GB"},
        {nullptr, nullptr, "fr_FR.UTF-8", "fr-FR"},
        {"C.UTF-8", nullptr, "fr_FR.UTF-8", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    // The values are copied because a later setenv may invalidate what getenv returned. An empty
    // optional marks a variable that was not set.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcTime, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(names[i], values[i], 1);
            } else {
                // A null has to remove the variable, or the value from the case before would
                // decide this one.
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(Culture::FromEnvironment().name, c.expected);
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
}  // namespace sf
