// Only web addresses reach the system's opener: a setting can neither start a program nor open
// a local file through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace sf {
namespace {

TEST(UrlOpener, HandsOnWebAddressesAndRefusesEverythingElseWithALine) {
    struct Case {
        std::string url;
        bool opens;
    };
    // An address needs http or https in either case and a host. A host that begins with '-' is
    // refused, since a command could read it as an option. The NUL row gives its length, 21,
    // because a plain literal would end after the 20 characters before the NUL and pass as a good
    // address.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.skyfire.jetfight", true},
        {"HTTP://example.com", true},
        {"http://127.0.0.1:8080/a/b?c=d&e=f#top", true},
        {"https://example.com/%E2%9C%88", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"http://", false},
        {"https://?q", false},
        {"https://-oProxyCommand=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/`id`", false},
        {"https://example.com/'x'", false},
        {"https://example.com/\"x\"", false},
        {"https://example.com/\\x", false},
        {"https://example.com/\nsecond line", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://ex\xc3\xa4mple.com", false},
        {"https://example.com/<a>", false},
    };
    std::vector<std::string> opened;
    // The handler records addresses in place of the system's opener. It refers to the local
    // `opened`, so it must not stay installed after this test.
    auto previous = UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        opened.clear();
        EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.opens);
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens);
        // The whole list is compared, so a good address must arrive once and unchanged, and a
        // refused one not at all.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), c.opens ? 0 : 1);
        if (!c.opens) {
            EXPECT_EQ(log.Lines().back().text.rfind("Refused to open '", 0), 0u) << log.Lines().back().text;
        }
        // Control characters in a refused address must not reach the log. The cast matters where
        // char is signed: byte 0xc3 would be negative and fail the comparison.
        for (const LogLine& line : log.Lines()) {
            for (char ch : line.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "printable: " << line.text;
        }
    }
    UrlOpener::SetHandler(previous);
}

}  // namespace
}  // namespace sf
