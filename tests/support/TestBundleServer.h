// A local server on 127.0.0.1 that hands out an asset bundle and counts how often it was asked.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace sf::test {

// Serves `body` at /talassetbundle on 127.0.0.1 (after `delaySeconds`), with `status`.
class BundleServer {
public:
    explicit BundleServer(std::string body, int status = 200, double delaySeconds = 0)
        : m_Body(std::move(body)), m_Status(status), m_Delay(delaySeconds) {
        m_Server.Get("/talassetbundle", [this](const httplib::Request&, httplib::Response& res) {
            ++m_Requests;
            if (m_Delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(m_Delay));
            res.status = m_Status;
            res.set_content(m_Body, "application/octet-stream");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BundleServer() {
        m_Server.stop();
        m_Thread.join();
    }
    BundleServer(const BundleServer&) = delete;
    BundleServer& operator=(const BundleServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/talassetbundle"; }
    int requests() const { return m_Requests.load(); }

private:
    httplib::Server m_Server;
    std::string m_Body;
    int m_Status;
    double m_Delay;
    int m_Port = 0;
    std::atomic<int> m_Requests{0};
    std::thread m_Thread;
};

}  // namespace sf::test
