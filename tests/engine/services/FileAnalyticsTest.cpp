#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileAnalytics.h"
#include "support/TempDir.h"

namespace sf {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FileAnalytics, AppendsOneJsonLinePerEventWithNameAndLocalTime) {
    test::TempDir dir;
    FileAnalytics analytics(dir / "sub" / "analytics.jsonl");
    std::optional<AnalyticsStatus> status;
    analytics.CheckAndFixDependencies([&](AnalyticsStatus s) { status = s; });
    EXPECT_EQ(status, AnalyticsStatus::Available);

    analytics.LogEvent("MenuScene");
    analytics.LogEvent("say \"hi\"\n");
    const std::vector<std::string> lines = Lines(dir / "sub" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const std::regex shape(R"(\{"name":"MenuScene","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d"\})");
    EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "say \"hi\"\n");
}

TEST(FileAnalytics, FileThatCannotBeWrittenIsReportedOnceAndEventsAreDropped) {
    test::TempDir dir;
    std::ofstream(dir / "blocker") << "x";
    FileAnalytics analytics(dir / "blocker" / "analytics.jsonl");
    LogCapture log;
    std::optional<AnalyticsStatus> status;
    analytics.CheckAndFixDependencies([&](AnalyticsStatus s) { status = s; });
    analytics.LogEvent("MenuScene");
    analytics.LogEvent("MenuScene");
    EXPECT_EQ(status, AnalyticsStatus::Unavailable);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace sf
