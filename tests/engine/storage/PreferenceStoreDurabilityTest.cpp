#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace sf {
namespace {

// The child writes as fast as it can and, after each set that returned, sends the set's number
// down the pipe. It never stops on its own; the parent kills it.
[[noreturn]] void WriteBurst(const std::filesystem::path& dir, int reportFd) {
    auto store = PreferenceStore::Open(dir);
    for (int i = 0; i < 1000000; ++i) {
        store->SetInt("counter", i);
        store->SetString("record." + std::to_string(i), "value " + std::to_string(i));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
}

TEST(PreferenceStoreDurability, EverySetThatReturnedSurvivesTheProcessBeingKilled) {
    test::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteBurst(dir.Path(), fds[1]);
    }
    close(fds[1]);

    auto readReport = [&](int& value) {
        ssize_t n;
        do n = read(fds[0], &value, sizeof value); while (n < 0 && errno == EINTR);
        return n == static_cast<ssize_t>(sizeof value);
    };
    int last = -1;
    int report = 0;
    while (last < 150 && readReport(report)) last = report;
    ASSERT_EQ(last, 150) << "the writer stopped before the kill";
    kill(child, SIGKILL);
    // Reports already in the pipe were sent after their sets returned: they count too.
    while (readReport(report)) last = report;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_GE(store->GetInt("counter", -1), last);
    int missing = 0;
    for (int i = 0; i <= last; ++i) {
        if (store->GetString("record." + std::to_string(i)) != "value " + std::to_string(i)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

}  // namespace
}  // namespace sf
