#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace sf {
namespace {

// Games started at the same moment on a store that does not exist yet: each of them must get
// the file, not progress kept in memory only, and keep what it sets.
TEST(PreferenceStoreConcurrency, GamesStartedTogetherOnAFreshStoreAllGetTheFile) {
    constexpr int kRounds = 12;
    constexpr int kGames = 8;
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        test::TempDir dir;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> games;
        for (int g = 0; g < kGames; ++g) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(gate[1]);
                char go;
                (void)!read(gate[0], &go, 1);  // returns when the parent closes its end: all start at once
                LogCapture quiet;
                auto store = PreferenceStore::Open(dir.Path());
                const bool kept = store->IsPersistent() && store->SetInt("game" + std::to_string(g), g);
                _exit(kept ? 0 : 1);
            }
            games.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t game : games) {
            int status = 0;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        }
        auto store = PreferenceStore::Open(dir.Path());
        EXPECT_EQ(store->Size(), static_cast<std::size_t>(kGames)) << "round " << round;
    }
    EXPECT_EQ(failures, 0) << "of " << kRounds * kGames << " games";
}

}  // namespace
}  // namespace sf
