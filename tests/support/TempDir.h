// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace sf::test {

// Ties a directory on disk to the object's lifetime.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfire-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the string must be modifiable.
        if (!mkdtemp(pattern.data())) std::abort();
        m_Path = pattern;
    }
    ~TempDir() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    // A copy's destructor would delete the directory still in use.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

}  // namespace sf::test
