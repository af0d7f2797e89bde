/*
 * Checks where a service setting gets its value and how the device identifier is kept. A setting
 * is looked up in the command-line overrides, then the loaded file, then the built-in default.
 * Both ServiceSettings and DeviceId hold static state, so the tests reset them around their work,
 * and a scoped preference store gives the files a directory of their own.
 */
#include "engine/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/DeviceId.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    // Reset on both sides, so a test neither sees overrides from an earlier one nor leaves its own
    // behind.
    void SetUp() override { ServiceSettings::Reset(); }
    void TearDown() override { ServiceSettings::Reset(); }
};

TEST_F(ServiceSettingsTest, CommandLineBeatsTheFileWhichBeatsTheDefault) {
    test::ScopedPreferenceStore prefs;
    const auto file = ServiceSettings::FileBesideStore();
    EXPECT_EQ(file, prefs.Dir() / "services.conf");
    {
        std::ofstream out(file);
        out << "# the studio's servers\n"
               "version.url = https://versions.example/app_versions/get_version\n"
               "version.appCode=Tal002\n"
               "bogus.key = 1\n"
               "no equals sign here\n"
               "\n";
    }
    std::string problems;
    // False because two lines are bad, yet the good lines of the same file still take effect, as
    // the reads below show.
    EXPECT_FALSE(ServiceSettings::LoadFile(file, problems));
    EXPECT_NE(problems.find("services.conf:4: unknown setting 'bogus.key'"), std::string::npos) << problems;
    EXPECT_NE(problems.find("services.conf:5: not a 'key = value' line"), std::string::npos) << problems;

    EXPECT_EQ(ServiceSettings::Get("version.url"), "https://versions.example/app_versions/get_version");
    EXPECT_EQ(ServiceSettings::Get("version.appCode"), "Tal002");
    EXPECT_EQ(ServiceSettings::Get("version.type"), "1");  // the default
    ServiceSettings::Override("version.appCode", "Tal003");
    EXPECT_EQ(ServiceSettings::Get("version.appCode"), "Tal003");
    // Set to nothing on the command line: unset for this run, whatever the file says.
    ServiceSettings::Override("version.url", "");
    EXPECT_EQ(ServiceSettings::Get("version.url"), "");
    EXPECT_EQ(ServiceSettings::Get("bogus.key"), "");
    // The built-in default of 0.5 wins over the caller's 9. That number is used only when the
    // setting's text is not a number, as with "soon" below.
    EXPECT_DOUBLE_EQ(ServiceSettings::GetNumber("ads.loadSeconds", 9), 0.5);
    ServiceSettings::Override("ads.loadSeconds", "soon");
    EXPECT_DOUBLE_EQ(ServiceSettings::GetNumber("ads.loadSeconds", 9), 9);
}

TEST_F(ServiceSettingsTest, AnUnsetServiceSaysSoOnceAndASetOneNothing) {
    LogCapture log;
    EXPECT_TRUE(ServiceSettings::OffWhenUnset("bundle.url", "Asset-bundle download"));
    EXPECT_TRUE(ServiceSettings::OffWhenUnset("bundle.url", "Asset-bundle download"));
    // Two calls, one line: the notice is given once for the setting, not once for each question.
    EXPECT_EQ(log.Count(LogLevel::Info, "Asset-bundle download is off: the setting 'bundle.url' is not set"), 1);
    ServiceSettings::Override("bundle.url", "http://127.0.0.1:1/b");
    EXPECT_FALSE(ServiceSettings::OffWhenUnset("bundle.url", "Asset-bundle download"));
}

TEST_F(ServiceSettingsTest, EverySecretDefaultsToUnset) {
    for (const ServiceSettingInfo& info : ServiceSettings::Known()) {
        if (info.secret) {
            EXPECT_TRUE(info.fallback.empty()) << info.key << " has a built-in value";
        }
    }
}

TEST(DeviceIdTest, MadeOnceAndKeptAcrossRestarts) {
    test::ScopedPreferenceStore prefs;
    // Forgets the identifier held in memory, so the next Get has to go to the store. Without it
    // the later comparisons would only test the remembered value.
    DeviceId::Reset();
    const std::string first = DeviceId::Get();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    DeviceId::Reset();
    prefs.Reopen();
    EXPECT_EQ(DeviceId::Get(), first);

    // A damaged file is replaced by a new identifier rather than sent as it is.
    { std::ofstream(prefs.Dir() / "device_id") << "not/an id\n"; }
    DeviceId::Reset();
    const std::string second = DeviceId::Get();
    EXPECT_EQ(second.size(), 32u);
    EXPECT_NE(second, first);
    // Leaves no identifier from this temporary store in memory for tests that run later.
    DeviceId::Reset();
}

}  // namespace
}  // namespace sf
