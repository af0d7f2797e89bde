// Asset bundles the tests make for themselves, and a local server that hands one out and
// counts how often it was asked.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/AssetBundleWriter.h"

namespace sf::test {

inline MeshData BundleQuad(float size, const Color& tint) {
    MeshData m;
    m.positions = {{-size, 0, -size}, {-size, 0, size}, {size, 0, size}, {size, 0, -size}};
    m.normals = {math::Up, math::Up, math::Up, math::Up};
    m.colors = {tint, tint, tint, tint};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// The terrain "talassetbundle" under a root "Landscape", a "Rock", and three scenes named by
// their paths the way a bundle lists them: Canyon, Coast, Glacier.
inline std::string TerrainBundle() {
    AssetBundleWriter writer;
    const int root = writer.AddNode("Landscape", -1, {10, 0, 0});
    const int terrain = writer.AddNode("talassetbundle", root, {1, 2, 3}, math::Euler(0, 90, 0), {2, 1, 2});
    writer.SetMesh(terrain, BundleQuad(50, Color{0.2f, 0.6f, 0.2f, 1}), Color{0.5f, 0.5f, 1, 1});
    const int rock = writer.AddNode("Rock");
    writer.SetMesh(rock, BundleQuad(5, Color{}), Color{0.4f, 0.4f, 0.4f, 1});
    writer.AddScene("Assets/Scenes/Canyon.unity", {root});
    writer.AddScene("Assets/Scenes/Coast.unity", {rock});
    writer.AddScene("Assets/Scenes/Glacier.unity", {root, rock});
    return writer.Write();
}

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
