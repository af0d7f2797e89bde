// A stand-in for the version service on 127.0.0.1: records what each request brought and
// answers with what the test sets. A held answer keeps its request open (a server that never
// answers) until the test lets it go, so no test sleeps longer than it must.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalServer.h"

namespace sf::test {

class VersionServer {
public:
    struct Seen {
        std::string method, path, body, accept, contentType;
    };

    explicit VersionServer(int status = 200, std::string body = {}) : m_Status(status), m_Body(std::move(body)) {
        m_Local.server.Post("/app_versions/get_version", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_Mutex);
            m_Seen.push_back({req.method, req.path, req.body, req.get_header_value("Accept"),
                              req.get_header_value("Content-Type")});
            m_Changed.notify_all();
            if (m_Hold) m_Changed.wait_for(lock, std::chrono::seconds(5), [this] { return !m_Hold; });
            res.status = m_Status;
            res.set_content(m_Body, "application/json");
        });
        m_Local.Start();
    }
    // A held answer is let go first, so that the server can stop.
    ~VersionServer() { Release(); }
    VersionServer(const VersionServer&) = delete;
    VersionServer& operator=(const VersionServer&) = delete;

    std::string Url() const { return m_Local.Url("/app_versions/get_version"); }
    void Hold() {
        std::lock_guard lock(m_Mutex);
        m_Hold = true;
    }
    void Release() {
        std::lock_guard lock(m_Mutex);
        m_Hold = false;
        m_Changed.notify_all();
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(m_Mutex);
        return m_Seen;
    }

private:
    int m_Status;
    std::string m_Body;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Seen> m_Seen;
    bool m_Hold = false;
    LocalServer m_Local;  // last: it stops before what its handler reads goes
};

}  // namespace sf::test
