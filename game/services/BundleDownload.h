// Fetches an asset bundle over HTTP and reads it, for the loaders that keep one. The bytes
// are capped by the setting "bundle.maxBytes" while they arrive, and read as a bundle on the
// main thread once the transfer ends; a failure of either kind comes back as one line of text.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sf {
class AssetBundle;
class HttpTask;
}  // namespace sf

namespace game {

class BundleDownload {
public:
    using Done = std::function<void(std::shared_ptr<const sf::AssetBundle> bundle, const std::string& error)>;
    // Starts the download from `url`; `done` runs on the main thread with the bundle, or with
    // none and why.
    static std::shared_ptr<sf::HttpTask> Start(const std::string& url, Done done);
    // The bundle's name: the address's last path segment ("talassetbundle" when it has none).
    static std::string NameOf(const std::string& url);
    // 0 to 1 over the downloads still running, or a negative number when none runs.
    static float Progress();
};

// The static slot a caching loader keeps its bundle in: the bundle, once kept, stays for the
// rest of the run, and one download at a time fills it, whichever of the loader's copies
// started it. It finishes on the main thread whether or not that loader's scene is still there.
class BundleSlot {
public:
    explicit BundleSlot(std::shared_ptr<const sf::AssetBundle>& kept) : m_Kept(kept) {}

    bool downloading() const { return static_cast<bool>(m_Download); }
    // Starts the download from `url` (empty: the setting "bundle.url") unless one is under way.
    // False, with the one "off" line, when there is no address. `kept` runs on the main thread
    // once the bundle is kept; a failed download is logged as an error and keeps nothing.
    bool Fetch(const std::string& url, std::function<void()> kept = {});
    // Drops the kept bundle and forgets the download (tests; each starts a run of its own).
    void Forget();

private:
    std::shared_ptr<const sf::AssetBundle>& m_Kept;
    std::shared_ptr<sf::HttpTask> m_Download;
    int m_Generation = 0;  // a result of a forgotten download is dropped
};

}  // namespace game
