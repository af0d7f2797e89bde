// An HTTP server on 127.0.0.1 for the tests of the outside services: routes are set up on
// `server` before Start(), which binds a free port and serves on a thread of its own until the
// object goes.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace sf::test {

class LocalServer {
public:
    httplib::Server server;

    LocalServer() = default;
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer() { Stop(); }

    // Binds a free port and starts serving; false when no port could be bound.
    bool Start() {
        m_Port = server.bind_to_any_port("127.0.0.1");
        if (m_Port <= 0) return false;
        m_Thread = std::thread([this] { server.listen_after_bind(); });
        // Until it runs, a stop would be missed and the thread never end.
        while (!server.is_running()) std::this_thread::yield();
        return true;
    }
    void Stop() {
        server.stop();
        if (m_Thread.joinable()) m_Thread.join();
    }

    int port() const { return m_Port; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    int m_Port = 0;
    std::thread m_Thread;
};

}  // namespace sf::test
