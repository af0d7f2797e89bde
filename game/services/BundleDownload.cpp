/*
 * Turns an address into a parsed bundle: a size-capped request is sent, its body is read, and one
 * callback receives the bundle or an error text. BundleSlot builds on this, running one transfer
 * at a time and storing the result through a reference its owner supplies. All downloads share a
 * list of weak task pointers, which yields the average progress without keeping a task alive. A
 * generation number tells a forgotten download's late result from a current one.
 */
#include "game/services/BundleDownload.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"

namespace game {
namespace {

// The downloads running now, for the progress bars; a finished one leaves on its done call.
std::vector<std::weak_ptr<sf::HttpTask>> g_Running;

sf::AssetBundleLimits Limits() {
    sf::AssetBundleLimits limits;
    const double maxBytes = sf::ServiceSettings::GetNumber("bundle.maxBytes", static_cast<double>(limits.maxBytes));
    // A setting below 1 falls back to the library's own limit. Large values are cut to 4.0e9
    // before the cast, because converting a double that does not fit the integer type is
    // undefined.
    limits.maxBytes = maxBytes >= 1 ? static_cast<std::size_t>(std::min(maxBytes, 4.0e9)) : limits.maxBytes;
    return limits;
}

}  // namespace

std::string BundleDownload::NameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
    const auto scheme = path.find("://");
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || (scheme != std::string::npos && slash < scheme + 3)) return "talassetbundle";
    std::string name = path.substr(slash + 1);
    return name.empty() ? "talassetbundle" : name;
}

std::shared_ptr<sf::HttpTask> BundleDownload::Start(const std::string& url, Done done) {
    const sf::AssetBundleLimits limits = Limits();
    sf::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = limits.maxBytes;
    request.timeoutSeconds = sf::ServiceSettings::GetNumber("bundle.timeoutSeconds", 120);
    const std::string name = NameOf(url);
    auto task = sf::Http::Send(std::move(request), [name, limits, done = std::move(done)](const sf::HttpResponse& response) {
        // Also clears out entries of other downloads that have ended or whose task no longer
        // exists.
        std::erase_if(g_Running, [](const std::weak_ptr<sf::HttpTask>& t) {
            auto live = t.lock();
            return !live || live->done();
        });
        if (!response.ok()) {
            done(nullptr, fmt::format("asset bundle '{0}' could not be downloaded: {1}", name, response.ErrorText()));
            return;
        }
        std::string error;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        auto bundle = sf::AssetBundle::Read(std::span(bytes, response.body.size()), name, limits, error);
        // Receivers decide by whether the bundle is null; the text matters only then.
        done(std::move(bundle), error);
    });
    g_Running.push_back(task);
    return task;
}

bool BundleSlot::Fetch(const std::string& url, std::function<void()> kept) {
    // Joining a running transfer counts as success, but this call's url and `kept` are dropped;
    // the first caller's stay in force.
    if (m_Download) return true;
    const std::string address = url.empty() ? sf::ServiceSettings::Get("bundle.url") : url;
    if (address.empty()) {
        sf::ServiceSettings::OffWhenUnset("bundle.url", "Asset-bundle download");
        return false;
    }
    sf::Log::Info("in using www");
    // The callback holds a raw `this`, so a slot must outlive its transfer, as a static one does.
    m_Download = BundleDownload::Start(address, [this, generation = m_Generation, kept = std::move(kept)](
                                                    std::shared_ptr<const sf::AssetBundle> bundle, const std::string& error) {
        // A fetch made at generation 0 and then forgotten finds 1 here and returns before it can
        // reset a newer download.
        if (generation != m_Generation) return;
        // Cleared before the outcome is examined, so a failure allows another Fetch and
        // downloading() is already false when `kept` runs.
        m_Download.reset();
        if (!bundle) {
            sf::Log::Error(error);
            return;
        }
        m_Kept = std::move(bundle);
        if (kept) kept();
    });
    return true;
}

void BundleSlot::Forget() {
    if (m_Download) m_Download->Cancel();
    m_Download.reset();
    m_Kept.reset();
    ++m_Generation;
}

float BundleDownload::Progress() {
    float sum = 0;
    int running = 0;
    for (const auto& weak : g_Running) {
        if (auto t = weak.lock(); t && !t->done()) {
            // Downloads count equally whatever their size: 0.2 and 0.6 give 0.4, and a third one
            // starting at 0 pulls the average down.
            sum += t->progress();
            ++running;
        }
    }
    return running ? sum / static_cast<float>(running) : -1.0f;
}

}  // namespace game
