// A local server on 127.0.0.1 that hands out an asset bundle and counts how often it was asked.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/LocalServer.h"

namespace sf::test {

// Serves `body` at /talassetbundle on 127.0.0.1 (after `delaySeconds`), with `status`.
class BundleServer {
public:
    explicit BundleServer(std::string body, int status = 200, double delaySeconds = 0)
        : m_Body(std::move(body)), m_Status(status), m_Delay(delaySeconds) {
        m_Local.server.Get("/talassetbundle", [this](const httplib::Request&, httplib::Response& res) {
            ++m_Requests;
            if (m_Delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(m_Delay));
            res.status = m_Status;
            res.set_content(m_Body, "application/octet-stream");
        });
        m_Local.Start();
    }
    BundleServer(const BundleServer&) = delete;
    BundleServer& operator=(const BundleServer&) = delete;

    std::string url() const { return m_Local.Url("/talassetbundle"); }
    int requests() const { return m_Requests.load(); }

private:
    std::string m_Body;
    int m_Status;
    double m_Delay;
    std::atomic<int> m_Requests{0};
    LocalServer m_Local;  // last: it stops before what its handler reads goes
};

}  // namespace sf::test
