#include "content/world/DesertRunway.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/world/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/Constants.h"

namespace content {
namespace {

using sf::Vec3;

// The paint a runway of this width carries, in metres.
constexpr float kEdgeMargin = 1.5f;  // asphalt outside each edge line
constexpr float kLineWidth = 0.9f;   // edge and centre lines
constexpr float kBarStart = 6;       // threshold bars begin this far from each end
constexpr float kBarLength = 30;
constexpr float kBarWidth = 1.8f, kBarPitch = 3.0f, kBarFromCentre = 1.5f;
constexpr float kAimFrom = 300, kAimLength = 45;  // aiming-point blocks, from each threshold
constexpr float kAimInner = 5, kAimWidth = 6;
constexpr float kDashFromEnd = 60;   // the centre line starts past the bars' clear area
constexpr float kDash = 30, kDashGap = 30;
constexpr float kUnderlay = 0.15f;   // an asphalt sheet this far below the top fills any seam

const sf::Color kRunwaySide{0.16f, 0.16f, 0.17f, 1};

// The half-width inside the edge lines, where the paint other than the edge lines goes.
float InnerHalf(float width) { return std::max(width * 0.5f - kEdgeMargin - kLineWidth, 0.0f); }

struct Builder {
    sf::MeshData d;
    // A flat quad on the surface, x across, z along, facing up.
    void Top(float x0, float x1, float z0, float z1, float y, sf::Color c) {
        if (x1 <= x0 || z1 <= z0) return;
        Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, sf::math::Up, c);
    }
    // Corners in clockwise order seen from the front.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& e, const Vec3& normal, sf::Color colour) {
        const auto base = static_cast<std::uint32_t>(d.positions.size());
        d.positions.insert(d.positions.end(), {a, b, c, e});
        d.normals.insert(d.normals.end(), 4, normal);
        d.uvs.insert(d.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        d.colors.insert(d.colors.end(), 4, colour);
        d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

}  // namespace

Vec3 RunwayPose::forward() const {
    const float h = heading * sf::math::Deg2Rad;
    return {std::sin(h), 0, std::cos(h)};
}

Vec3 RunwayPose::right() const {
    const float h = heading * sf::math::Deg2Rad;
    return {std::cos(h), 0, -std::sin(h)};
}

sf::Quat RunwayPose::rotation() const { return sf::math::Euler(0, heading, 0); }

Vec3 RunwayPose::GlidePath(float distance, float degrees) const {
    return threshold() - forward() * distance + Vec3(0, distance * std::tan(degrees * sf::math::Deg2Rad), 0);
}

sf::Vec2 RunwayPose::Local(float x, float z) const {
    const Vec3 d = Vec3(x, centre.y, z) - threshold();
    return {glm::dot(d, right()), glm::dot(d, forward())};
}

Vec3 RunwayPose::World(float across, float along) const { return threshold() + right() * across + forward() * along; }

bool RunwayPose::Contains(float x, float z, float margin) const {
    const sf::Vec2 p = Local(x, z);
    return std::fabs(p.x) <= width * 0.5f + margin && p.y >= -margin && p.y <= length + margin;
}

RunwayPose MakeRunwayPose(const RunwaySpec& spec, float surfaceHeight) {
    RunwayPose pose;
    pose.centre = {spec.centre.x, surfaceHeight, spec.centre.y};
    pose.heading = spec.heading;
    pose.length = spec.length;
    pose.width = spec.width;
    return pose;
}

std::vector<RunwayMark> RunwayMarkings(float length, float width) {
    std::vector<RunwayMark> marks;
    const float half = width * 0.5f, inner = InnerHalf(width);
    for (float side : {-1.0f, 1.0f}) {
        const float a = side * (half - kEdgeMargin), b = side * (half - kEdgeMargin - kLineWidth);
        marks.push_back({std::min(a, b), std::max(a, b), 0, length});
    }
    // Both ends are thresholds: the runway is landed on either way round.
    for (float end : {0.0f, 1.0f}) {
        const float z0 = end == 0 ? kBarStart : length - kBarStart - kBarLength;
        for (float x = kBarFromCentre; x + kBarWidth <= inner - 1; x += kBarPitch) {
            marks.push_back({x, x + kBarWidth, z0, z0 + kBarLength});
            marks.push_back({-x - kBarWidth, -x, z0, z0 + kBarLength});
        }
        const float a0 = end == 0 ? kAimFrom : length - kAimFrom - kAimLength;
        if (kAimInner + kAimWidth <= inner && a0 > kBarStart + kBarLength && a0 + kAimLength < length - kAimFrom) {
            marks.push_back({kAimInner, kAimInner + kAimWidth, a0, a0 + kAimLength});
            marks.push_back({-kAimInner - kAimWidth, -kAimInner, a0, a0 + kAimLength});
        }
    }
    for (float z = kDashFromEnd; z + kDash <= length - kDashFromEnd; z += kDash + kDashGap)
        marks.push_back({-kLineWidth * 0.5f, kLineWidth * 0.5f, z, z + kDash});
    return marks;
}

sf::MeshData BuildRunwayMesh(float length, float width, float depth) {
    Builder b;
    const float half = width * 0.5f, inner = InnerHalf(width), z0 = -length * 0.5f;
    const std::vector<RunwayMark> marks = RunwayMarkings(length, width);

    // The edge bands run the whole length in one piece each: the margin and the edge line.
    for (float side : {-1.0f, 1.0f}) {
        const float outer = side * half, line = side * (half - kEdgeMargin), in = side * inner;
        b.Top(std::min(outer, line), std::max(outer, line), z0, -z0, 0, kRunwayAsphalt);
        b.Top(std::min(line, in), std::max(line, in), z0, -z0, 0, kRunwayPaint);
    }
    // Between them the surface goes in rows wherever the paint changes along the runway;
    // across a row, asphalt and paint take turns.
    std::vector<float> cuts{0, length};
    for (const RunwayMark& m : marks) {
        if (m.x1 <= -inner || m.x0 >= inner) continue;  // an edge line
        cuts.push_back(std::clamp(m.z0, 0.0f, length));
        cuts.push_back(std::clamp(m.z1, 0.0f, length));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<std::pair<float, float>> painted;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float za = cuts[i], zb = cuts[i + 1], mid = 0.5f * (za + zb);
        painted.clear();
        for (const RunwayMark& m : marks)
            if (m.x0 > -inner && m.x1 < inner && m.z0 <= mid && m.z1 >= mid) painted.emplace_back(m.x0, m.x1);
        std::sort(painted.begin(), painted.end());
        float x = -inner;
        for (const auto& [p0, p1] : painted) {
            b.Top(x, std::max(x, p0), z0 + za, z0 + zb, 0, kRunwayAsphalt);
            b.Top(std::max(x, p0), p1, z0 + za, z0 + zb, 0, kRunwayPaint);
            x = std::max(x, p1);
        }
        b.Top(x, inner, z0 + za, z0 + zb, 0, kRunwayAsphalt);
    }
    // Rows and bands meet edge to edge without sharing every vertex; should the rasteriser
    // leave a pixel open along a seam, it shows this sheet's asphalt, not the sand below.
    b.Top(-inner, inner, z0, -z0, -kUnderlay, kRunwayAsphalt);

    // Sides, down into the ground.
    const float lo = -depth;
    b.Quad({-half, 0, z0}, {-half, lo, z0}, {-half, lo, -z0}, {-half, 0, -z0}, {-1, 0, 0}, kRunwaySide);
    b.Quad({half, 0, -z0}, {half, lo, -z0}, {half, lo, z0}, {half, 0, z0}, {1, 0, 0}, kRunwaySide);
    b.Quad({half, 0, z0}, {half, lo, z0}, {-half, lo, z0}, {-half, 0, z0}, {0, 0, -1}, kRunwaySide);
    b.Quad({-half, 0, -z0}, {-half, lo, -z0}, {half, lo, -z0}, {half, 0, -z0}, {0, 0, 1}, kRunwaySide);
    return std::move(b.d);
}

sf::SceneObject* AddRunway(sf::World& world, const RunwayPose& pose, bool collide) {
    sf::SceneObject* runway = world.CreateObject("Runway");
    runway->SetTag(std::string(game::Constants::runwayTag));
    runway->SetLayer(layers::Ground);
    runway->transform().SetPositionAndRotation(pose.centre, pose.rotation());
    constexpr float kDepth = kRunwayRaise + 1.6f;
    auto mesh = std::make_shared<sf::Mesh>(BuildRunwayMesh(pose.length, pose.width, kDepth), "runway");
    runway->AddComponent<sf::MeshRenderer>(std::move(mesh), sf::Material::Create("Lit", "Runway"));
    if (collide) {
        auto* box = runway->AddComponent<sf::BoxCollider>();
        box->SetSize({pose.width, kDepth, pose.length});
        box->SetCenter({0, -kDepth * 0.5f, 0});
    }
    return runway;
}

}  // namespace content
