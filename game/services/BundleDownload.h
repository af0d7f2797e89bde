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

}  // namespace game
