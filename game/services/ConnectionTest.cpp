/*
 * Sends one small, time-limited HTTP request and passes on whether its response was ok.
 */
#include "game/services/ConnectionTest.h"

#include <algorithm>
#include <utility>

#include "engine/core/Continuations.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"

namespace game {

void CheckInternetConnection(std::function<void(bool)> callback, double timeoutSeconds) {
    if (sf::ServiceSettings::OffWhenUnset("ads.probeUrl", "The connection test")) {
        // Posted instead of called directly, so a caller never gets the answer while still inside
        // this function.
        sf::Continuations::Post([callback = std::move(callback)] {
            if (callback) callback(false);
        });
        return;
    }
    sf::HttpRequest probe;
    probe.url = sf::ServiceSettings::Get("ads.probeUrl");
    probe.timeoutSeconds = timeoutSeconds;
    // Connecting may not outlast the whole request: a timeout of 3 gives 3, while 10 gives 5.
    probe.connectTimeoutSeconds = std::min(5.0, timeoutSeconds);
    probe.maxResponseBytes = 1u << 20;  // a page, not a download
    sf::Http::Send(std::move(probe), [callback = std::move(callback)](const sf::HttpResponse& r) {
        if (callback) callback(r.ok());
    });
}

}  // namespace game
