// A stand-in for the version service on 127.0.0.1: records what each request brought and
// answers with what the test sets. A held answer keeps its request open (a server that never
// answers) until the test lets it go, so no test sleeps longer than it must.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace sf::test {

class VersionServer {
public:
    struct Seen {
        std::string method, path, body, accept, contentType;
    };

    explicit VersionServer(int status = 200, std::string body = {}) : m_Status(status), m_Body(std::move(body)) {
        m_Server.Post("/app_versions/get_version", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_Mutex);
            m_Seen.push_back({req.method, req.path, req.body, req.get_header_value("Accept"),
                              req.get_header_value("Content-Type")});
            m_Changed.notify_all();
            if (m_Hold) m_Changed.wait_for(lock, std::chrono::seconds(5), [this] { return !m_Hold; });
            res.status = m_Status;
            res.set_content(m_Body, "application/json");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // stop() only ends a server that is running: wait for it to be, a moment at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_Server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    ~VersionServer() {
        Release();
        m_Server.stop();
        m_Thread.join();
    }
    VersionServer(const VersionServer&) = delete;
    VersionServer& operator=(const VersionServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/app_versions/get_version"; }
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
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    int m_Status;
    std::string m_Body;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Seen> m_Seen;
    bool m_Hold = false;
};

}  // namespace sf::test
