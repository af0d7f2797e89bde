// Cost of the preference store: a committed set (an fsync each) and a cached get.
// Prints "storage.set_us N" and "storage.get_us N", microseconds per call.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosPerCall(Clock::time_point start, int calls) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

}  // namespace

int main() {
    // Measured in the current directory (SKYFIRE_BENCH_DIR to choose): a temporary folder may
    // be in memory, where an fsync costs nothing and the set would look far cheaper than it is.
    const char* where = std::getenv("SKYFIRE_BENCH_DIR");
    const std::filesystem::path base = where ? std::filesystem::path(where) : std::filesystem::current_path();
    std::error_code ec;
    std::string pattern = (base / "skyfire-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench: cannot make a directory under %s\n", base.c_str());
        return 1;
    }
    const std::filesystem::path dir = pattern;
    int result = 0;
    {
        auto store = sf::PreferenceStore::Open(dir);
        if (!store->IsPersistent()) {
            std::fprintf(stderr, "bench: the store in %s is not persistent\n", dir.c_str());
            result = 1;
        } else {
            // Keys and values of the size the game writes: a few dozen keys, ints and a weapon list.
            std::vector<std::string> keys;
            for (int i = 0; i < 32; ++i) keys.push_back("bench_key_" + std::to_string(i));
            const std::string list(300, 'x');
            for (const std::string& k : keys) store->SetString(k, list);

            constexpr int kSets = 400;
            auto start = Clock::now();
            for (int i = 0; i < kSets; ++i) {
                if (i % 2) {
                    store->SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
                } else {
                    store->SetString(keys[static_cast<std::size_t>(i) % keys.size()], list);
                }
            }
            const double setUs = MicrosPerCall(start, kSets);

            constexpr int kGets = 2000000;
            long long sink = 0;
            start = Clock::now();
            for (int i = 0; i < kGets; ++i) sink += store->GetInt(keys[static_cast<std::size_t>(i) % keys.size()], 1);
            const double getUs = MicrosPerCall(start, kGets);
            if (sink == 42) std::puts("");  // keeps the loop from being optimised away

            std::printf("storage.set_us %.1f\n", setUs);
            std::printf("storage.get_us %.4f\n", getUs);
        }
    }
    std::filesystem::remove_all(dir, ec);
    return result;
}
