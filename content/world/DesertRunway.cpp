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
constexpr float kDash = 40, kDashGap = 40;

const sf::Color kRunwaySide{0.16f, 0.16f, 0.17f, 1};

// The half-width inside the edge lines, where the paint other than the edge lines goes.
float InnerHalf(float width) { return std::max(width * 0.5f - kEdgeMargin - kLineWidth, 0.0f); }

struct Piece {
    float x0, x1;
    bool paint;
};

struct Builder {
    sf::MeshData d;
    // A flat quad on the surface, x across, z along, facing up.
    void Top(float x0, float x1, float z0, float z1, float y, sf::Color c) {
        if (x1 <= x0 || z1 <= z0) return;
        Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, sf::math::Up, c);
    }
    // An upward strip between two chains of points that run the same way (along x or along
    // z), fanned from one to the other.
    void Zip(const std::vector<Vec3>& a, const std::vector<Vec3>& c, sf::Color colour) {
        if (a.empty() || c.empty() || a.size() + c.size() < 3) return;
        const auto base = static_cast<std::uint32_t>(d.positions.size());
        const auto na = static_cast<std::uint32_t>(a.size()), nc = static_cast<std::uint32_t>(c.size());
        d.positions.insert(d.positions.end(), a.begin(), a.end());
        d.positions.insert(d.positions.end(), c.begin(), c.end());
        d.normals.insert(d.normals.end(), na + nc, sf::math::Up);
        d.uvs.insert(d.uvs.end(), na + nc, sf::Vec2(0));
        d.colors.insert(d.colors.end(), na + nc, colour);
        const Vec3 way = (a.back() - a.front()) + (c.back() - c.front());
        auto key = [&](const Vec3& p) { return glm::dot(p, way); };
        std::uint32_t i = 0, j = 0;
        while (i + 1 < na || j + 1 < nc) {
            const bool alongA = j + 1 >= nc || (i + 1 < na && key(a[i + 1]) < key(c[j + 1]));
            const std::uint32_t p = base + i, q = base + na + j, r = alongA ? base + i + 1 : base + na + j + 1;
            alongA ? ++i : ++j;
            // Clockwise seen from above, whichever way round the chains lie.
            const Vec3 e1 = d.positions[q] - d.positions[p], e2 = d.positions[r] - d.positions[p];
            if (e1.z * e2.x - e1.x * e2.z >= 0) d.indices.insert(d.indices.end(), {p, q, r});
            else d.indices.insert(d.indices.end(), {p, r, q});
        }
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

    // Inside the edge lines the surface goes in rows wherever the paint changes along the
    // runway; across a row, asphalt and paint take turns.
    std::vector<float> cuts{0, length};
    for (const RunwayMark& m : marks) {
        if (m.x1 <= -inner || m.x0 >= inner) continue;  // an edge line
        cuts.push_back(std::clamp(m.z0, 0.0f, length));
        cuts.push_back(std::clamp(m.z1, 0.0f, length));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const std::size_t rows = cuts.size() - 1;
    std::vector<std::vector<Piece>> pieces(rows);
    std::vector<std::pair<float, float>> painted;
    for (std::size_t i = 0; i < rows; ++i) {
        const float mid = 0.5f * (cuts[i] + cuts[i + 1]);
        painted.clear();
        for (const RunwayMark& m : marks)
            if (m.x0 > -inner && m.x1 < inner && m.z0 <= mid && m.z1 >= mid) painted.emplace_back(m.x0, m.x1);
        std::sort(painted.begin(), painted.end());
        float x = -inner;
        for (const auto& [p0, p1] : painted) {
            if (p0 > x) pieces[i].push_back({x, p0, false});
            if (p1 > std::max(x, p0)) pieces[i].push_back({std::max(x, p0), p1, true});
            x = std::max(x, p1);
        }
        if (inner > x) pieces[i].push_back({x, inner, false});
    }
    // Where two rows meet, both carry every corner of either, so the surface is one closed
    // sheet: no corner of one row sits on the middle of the other's edge, where a rasteriser
    // may leave a pixel open.
    auto corners = [&](std::size_t row, std::vector<float>& out) {
        for (const Piece& p : pieces[row]) out.insert(out.end(), {p.x0, p.x1});
    };
    std::vector<std::vector<float>> seams(rows + 1);
    for (std::size_t k = 0; k <= rows; ++k) {
        if (k > 0) corners(k - 1, seams[k]);
        if (k < rows) corners(k, seams[k]);
        std::sort(seams[k].begin(), seams[k].end());
        seams[k].erase(std::unique(seams[k].begin(), seams[k].end()), seams[k].end());
    }
    std::vector<Vec3> lower, upper;
    auto chain = [](const std::vector<float>& seam, float x0, float x1, float z, std::vector<Vec3>& out) {
        out.clear();
        for (float x : seam)
            if (x >= x0 && x <= x1) out.push_back({x, 0, z});
    };
    for (std::size_t i = 0; i < rows; ++i)
        for (const Piece& p : pieces[i]) {
            chain(seams[i], p.x0, p.x1, z0 + cuts[i], lower);
            chain(seams[i + 1], p.x0, p.x1, z0 + cuts[i + 1], upper);
            b.Zip(lower, upper, p.paint ? kRunwayPaint : kRunwayAsphalt);
        }

    // The edge bands run the whole length in one piece each, the asphalt margin and the edge
    // line; the line's inner side meets every row's corner.
    for (float side : {-1.0f, 1.0f}) {
        const float outer = side * half, line = side * (half - kEdgeMargin), in = side * inner;
        b.Top(std::min(outer, line), std::max(outer, line), z0, -z0, 0, kRunwayAsphalt);
        lower.clear();
        for (float z : cuts) lower.push_back({in, 0, z0 + z});
        upper = {{line, 0, z0}, {line, 0, -z0}};
        b.Zip(lower, upper, kRunwayPaint);
    }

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
