// A preference store of the benchmark's own in a fresh temporary directory, current while the
// object lives and removed with it: whatever aircraft or settings a player last chose never
// change the numbers, and nothing is left behind.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/PreferenceStore.h"

namespace bench {

class TempStore {
public:
    // `program` names the benchmark in the message when no directory can be made.
    explicit TempStore(const char* program) {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfire-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "%s: cannot make a temporary directory\n", program);
            return;
        }
        m_Dir = pattern;
        sf::PreferenceStore::SetCurrent(sf::PreferenceStore::Open(m_Dir));
    }
    ~TempStore() {
        if (m_Dir.empty()) return;
        sf::PreferenceStore::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    bool ok() const { return !m_Dir.empty(); }

private:
    std::filesystem::path m_Dir;
};

}  // namespace bench
