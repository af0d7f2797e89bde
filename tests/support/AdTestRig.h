// What tests of the advertisements share: a probe server on 127.0.0.1 for the connection
// test (answering with a chosen status, or gone so that connections are refused), advertising
// settings set for one test and put back after it, and stepping a world until something
// arrives from a worker thread (bounded by the wall clock, never a blind sleep).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Continuations.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "support/LocalServer.h"

namespace sf::test {

class ProbeServer {
public:
    explicit ProbeServer(int status = 200) : m_Status(status) {
        m_Local.server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++m_Requests;
            res.status = m_Status.load();
            res.set_content("probe", "text/plain");
        });
        m_Local.Start();
    }
    ProbeServer(const ProbeServer&) = delete;
    ProbeServer& operator=(const ProbeServer&) = delete;

    // After this, connections to the address are refused.
    void Stop() { m_Local.Stop(); }
    void SetStatus(int status) { m_Status = status; }
    std::string Url() const { return m_Local.Url("/"); }
    int requests() const { return m_Requests.load(); }

private:
    std::atomic<int> m_Status;
    std::atomic<int> m_Requests{0};
    LocalServer m_Local;  // last: it stops before what its handler reads goes
};

// Service settings for one test: back to the defaults before and after.
class ScopedServiceSettings {
public:
    explicit ScopedServiceSettings(std::vector<std::pair<std::string, std::string>> values = {}) {
        ServiceSettings::Reset();
        for (auto& [key, value] : values) ServiceSettings::Override(key, value);
    }
    ~ScopedServiceSettings() {
        Http::CancelAll();
        Continuations::Discard();
        ServiceSettings::Reset();
    }
    void Set(const std::string& key, const std::string& value) { ServiceSettings::Override(key, value); }
};

// Steps `world` a frame at a time until `done` holds or five wall-clock seconds pass, letting
// the HTTP workers run between frames. True when `done` held.
inline bool StepUntil(World& world, float dt, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the workers' turn, not a wait for a time
    }
    return true;
}

// The advertisement's close control, as the player presses it; false when none is shown.
inline bool PressAdClose(World& world) {
    SceneObject* close = world.Find("AdCloseButton");
    UiButton* button = close ? close->GetComponent<UiButton>() : nullptr;
    if (!button) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace sf::test
