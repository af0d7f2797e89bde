// Makes a store in a temporary directory the current one for the life of a test, and puts the
// previous store back afterwards. Reopen() closes and reopens it, as a restart of the game would.
#pragma once

#include <memory>

#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace sf::test {

class ScopedPreferenceStore {
public:
    ScopedPreferenceStore() { m_Previous = PreferenceStore::SetCurrent(PreferenceStore::Open(m_Dir.Path())); }
    // The temporary store closes here, before its directory is removed.
    ~ScopedPreferenceStore() { PreferenceStore::SetCurrent(std::move(m_Previous)); }
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

    PreferenceStore& Store() { return PreferenceStore::Current(); }
    const TempDir& Dir() const { return m_Dir; }
    PreferenceStore& Reopen() {
        PreferenceStore::SetCurrent(nullptr);
        PreferenceStore::SetCurrent(PreferenceStore::Open(m_Dir.Path()));
        return PreferenceStore::Current();
    }

private:
    TempDir m_Dir;
    std::unique_ptr<PreferenceStore> m_Previous;
};

}  // namespace sf::test
