// A screenshot is reported written only when the whole picture is on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace sf::app {
namespace {

namespace fs = std::filesystem;

// Noise compresses badly, so the file is about as large as the pixels.
Image Noise(int width, int height) {
    Image image(width, height);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : image.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Screenshot, WritesThePictureNewOrOverAnOlderOneOrThroughALink) {
    test::TempDir dir;
    std::ofstream(dir / "older.png") << "an older picture";
    std::ofstream(dir / "linked.png") << "an older picture";
    fs::create_symlink(dir / "linked.png", dir / "link.png");
    for (const char* name : {"new.png", "older.png", "link.png"}) {
        SCOPED_TRACE(name);
        const Image image = Noise(37, 21);
        std::string error;
        ASSERT_TRUE(SaveScreenshot(image, (dir / name).string(), error)) << error;
        EXPECT_EQ(error, "");
        Image back;
        ASSERT_TRUE(Image::LoadPng((dir / name).string(), back));
        EXPECT_EQ(back.width, 37);
        EXPECT_EQ(back.height, 21);
        EXPECT_EQ(back.pixels, image.pixels);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    // No temporary file is left beside them.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"link.png", "linked.png", "new.png", "older.png"}));
}

TEST(Screenshot, AFailedWriteIsReportedWithItsReason) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {(dir / "missing" / "shot.png").string(), "No such file or directory"},
        {(dir / "folder").string(), "it is a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveScreenshot(Noise(64, 64), c.path, error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// A disk that fills up during the write, as a file size limit makes it: the older picture is
// still whole afterwards and no part of the new one is left behind.
TEST(Screenshot, ADiskThatFillsUpLeavesTheOlderPictureAndNoPartOfTheNewOne) {
    test::TempDir dir;
    const fs::path path = dir / "shot.png";
    std::ofstream(path) << "an older picture";
    const Image image = Noise(256, 256);  // about 256 KB of PNG
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // so the write fails with EFBIG instead of killing the writer
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool saved = SaveScreenshot(image, path.string(), error);
        _exit(!saved && error == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the full disk was not reported";
    EXPECT_EQ(ReadFile(path), "an older picture");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"shot.png"});
}

// The game binary, as CI runs it.
TEST(Screenshot, TheGameExitsWithAnErrorWhenTheScreenshotCannotBeWritten) {
    test::TempDir dir;
    const std::string command = std::string("'") + SKYFIRE_BINARY + "' --offscreen --scene empty --frames 3 --prefs '" +
                                dir.Path().string() + "' --screenshot /dev/full 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("The screenshot could not be written to /dev/full: No space left on device"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("Screenshot "), std::string::npos) << out;
}

}  // namespace
}  // namespace sf::app
