/*
 * Checks that analytics events end up as lines of JSON in a file, and that a file which cannot be
 * written costs one warning and nothing more. Each test points a FileAnalytics at a path in its
 * own temporary directory, asks for its status through a callback, then logs events. The first
 * test reads the file back through Lines and checks the time stamp with IsLocalIsoTime; the second
 * looks at the status and the captured log.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileAnalytics.h"
#include "support/TempDir.h"

namespace sf {
namespace {

// "2024-05-01T12:34:56.789+02:00": digits where the mask has 9, the sign either way.
bool IsLocalIsoTime(const std::string& text) {
    const std::string mask = "9999-99-99T99:99:99.999+99:99";
    // Equal lengths make text[i] valid for every index of the mask below.
    if (text.size() != mask.size()) return false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 can be.
        const bool ok = mask[i] == '9' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                        : mask[i] == '+' ? (text[i] == '+' || text[i] == '-')
                                         : text[i] == mask[i];
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FileAnalytics, AppendsOneJsonLinePerEventWithNameAndLocalTime) {
    test::TempDir dir;
    // The folder "sub" does not exist yet, so it has to be made along with the file.
    FileAnalytics analytics(dir / "sub" / "analytics.jsonl");
    std::optional<AnalyticsStatus> status;
    analytics.CheckAndFixDependencies([&](AnalyticsStatus s) { status = s; });
    EXPECT_EQ(status, AnalyticsStatus::Available);

    analytics.LogEvent("MenuScene");
    // The quote and the line break must be escaped: a raw line break would give three lines
    // instead of the two expected below.
    analytics.LogEvent("say \"hi\"\n");
    const std::vector<std::string> lines = Lines(dir / "sub" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const std::string prefix = R"({"name":"MenuScene","time":")";
    ASSERT_TRUE(lines[0].starts_with(prefix) && lines[0].ends_with("\"}")) << lines[0];
    // Cuts out the time between the prefix and the closing quote and brace, which are the 2
    // characters taken off.
    EXPECT_TRUE(IsLocalIsoTime(lines[0].substr(prefix.size(), lines[0].size() - prefix.size() - 2))) << lines[0];
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "say \"hi\"\n");
}

TEST(FileAnalytics, FileThatCannotBeWrittenIsReportedOnceAndEventsAreDropped) {
    test::TempDir dir;
    // A plain file where a folder is needed blocks the path even for root, which a permission bit
    // would not.
    std::ofstream(dir / "blocker") << "x";
    FileAnalytics analytics(dir / "blocker" / "analytics.jsonl");
    LogCapture log;
    std::optional<AnalyticsStatus> status;
    analytics.CheckAndFixDependencies([&](AnalyticsStatus s) { status = s; });
    analytics.LogEvent("MenuScene");
    analytics.LogEvent("MenuScene");
    EXPECT_EQ(status, AnalyticsStatus::Unavailable);
    // One check and two events run into the same blocked path, yet they add up to a single
    // warning.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace sf
