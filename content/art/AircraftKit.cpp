#include "content/art/AircraftKit.h"

#include <algorithm>
#include <cmath>

#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/RingMesh.h"

namespace content {
namespace {

using sf::Vec3;

std::string Sided(const std::string& side, const std::string& name) { return side.empty() ? name : side + name; }
// "leftWing" from "left" and "Wing"; a lone part keeps a lower-case first letter: "rudder".
std::string PartName(const std::string& side, const std::string& name) {
    if (!side.empty()) return side + name;
    std::string n = name;
    if (!n.empty()) n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
    return n;
}

// The span shares not covered by any of the cuts.
std::vector<std::pair<float, float>> Gaps(std::vector<ControlCut> cuts) {
    std::sort(cuts.begin(), cuts.end(), [](const ControlCut& a, const ControlCut& b) { return a.s0 < b.s0; });
    std::vector<std::pair<float, float>> gaps;
    float at = 0;
    for (const ControlCut& c : cuts) {
        if (c.s0 - at > 1e-3f) gaps.push_back({at, c.s0});
        at = std::max(at, c.s1);
    }
    if (1 - at > 1e-3f) gaps.push_back({at, 1});
    return gaps;
}

// A hinge frame whose x runs along the hinge, y is the panel's `up` and z points back, so a
// positive turn about x lowers whatever lies behind the hinge.
sf::Quat SurfaceMount(const Vec3& h0, const Vec3& h1, const Vec3& up) {
    const Vec3 along = sf::math::Normalized(h1 - h0);
    Vec3 back = sf::math::Normalized(glm::cross(along, up));
    if (back.z > 0) back = -back;
    return sf::math::LookRotation(back, up);
}

void AddWing(ModelBuilder& b, const WingSpec& spec, const std::string& side, float mirror) {
    WingPanelSpec panel = spec.panel;
    panel.side = mirror > 0 ? PanelSide::Right : PanelSide::Left;
    const float dihedral = panel.dihedral;
    panel.dihedral = 0;  // carried by the panel's node, so hinge lines stay in its x-z plane
    const Vec3 root(spec.root.x * mirror, spec.root.y, spec.root.z);
    const sf::Quat raise = glm::angleAxis(mirror * dihedral * sf::math::Deg2Rad, Vec3(0, 0, 1));
    sf::SceneObject* node = b.Node(Sided(side, spec.name), b.root(), root, raise);
    const Vec3 up(0, 1, 0);

    if (!spec.allMoving.empty()) {
        const Vec3 h0 = WingPoint(panel, 0, spec.pivotChord), h1 = WingPoint(panel, 1, spec.pivotChord);
        b.Hinged(PartName(side, spec.allMoving), node, BuildWingPanel(panel, 3), h0, SurfaceMount(h0, h1, up), "body");
        return;
    }

    const float front = spec.slatChord, back = 1 - spec.surfaceChord;
    b.AddStatic("body", BuildWingSection(panel, 0, 1, front, back, 3), node);
    if (front > 0) {
        for (auto [s0, s1] : Gaps(spec.slats)) b.AddStatic("body", BuildWingSection(panel, s0, s1, 0, front, 2), node);
        for (const ControlCut& c : spec.slats) {
            const Vec3 h0 = WingPoint(panel, c.s0, front), h1 = WingPoint(panel, c.s1, front);
            b.Hinged(PartName(side, c.name), node, BuildWingSection(panel, c.s0, c.s1, 0, front, 2), h0,
                     SurfaceMount(h0, h1, up), "body");
        }
    }
    if (back < 1) {
        for (auto [s0, s1] : Gaps(spec.surfaces)) b.AddStatic("body", BuildWingSection(panel, s0, s1, back, 1, 1), node);
        for (const ControlCut& c : spec.surfaces) {
            const Vec3 h0 = WingPoint(panel, c.s0, back), h1 = WingPoint(panel, c.s1, back);
            b.Hinged(PartName(side, c.name), node, BuildWingSection(panel, c.s0, c.s1, back, 1, 1), h0,
                     SurfaceMount(h0, h1, up), "body");
        }
    }
}

void AddFin(ModelBuilder& b, const FinSpec& spec, const std::string& side, float mirror) {
    WingPanelSpec panel = spec.panel;
    panel.side = PanelSide::Up;
    panel.dihedral = 0;
    const Vec3 root(spec.root.x * mirror, spec.root.y, spec.root.z);
    // Leaning outward: the right fin's top toward +x, the left one's toward -x.
    const sf::Quat lean = glm::angleAxis(-mirror * spec.cant * sf::math::Deg2Rad, Vec3(0, 0, 1));
    sf::SceneObject* node = b.Node(Sided(side, spec.name), b.root(), root, lean);
    const bool rudder = spec.r1 > spec.r0 && spec.rudderChord > 0;
    const float back = rudder ? 1 - spec.rudderChord : 1;
    b.AddStatic("body", BuildWingSection(panel, 0, 1, 0, back, 3), node);
    if (!rudder) return;
    const std::vector<ControlCut> cut{{"Rudder", spec.r0, spec.r1}};
    for (auto [s0, s1] : Gaps(cut)) b.AddStatic("body", BuildWingSection(panel, s0, s1, back, 1, 1), node);
    // The rudder's frame: y down its hinge and z back, which leaves x to the right, so a
    // positive turn about y swings the trailing edge right.
    const Vec3 h0 = WingPoint(panel, spec.r0, back), h1 = WingPoint(panel, spec.r1, back);
    const Vec3 down = sf::math::Normalized(h0 - h1);
    Vec3 aft = sf::math::Normalized(glm::cross(down, Vec3(1, 0, 0)));
    if (aft.z > 0) aft = -aft;
    b.Hinged(PartName(side, "Rudder"), node, BuildWingSection(panel, spec.r0, spec.r1, back, 1, 1), h0,
             sf::math::LookRotation(aft, down), "body");
}

}  // namespace

void AddWingPair(ModelBuilder& b, const WingSpec& spec) {
    AddWing(b, spec, "left", -1);
    AddWing(b, spec, "right", 1);
}

void AddFins(ModelBuilder& b, const FinSpec& spec) {
    if (!spec.twin) {
        AddFin(b, spec, "", 1);
        return;
    }
    AddFin(b, spec, "left", -1);
    AddFin(b, spec, "right", 1);
}

void AddNozzleRing(ModelBuilder& b, const NozzleRingSpec& spec) {
    const int n = std::max(spec.petals, 3);
    const float w0 = 2 * sf::math::Pi * spec.radius / static_cast<float>(n) * 1.08f, w1 = w0 * 0.8f, t = 0.04f;
    // A petal in its hinge frame: from the hinge back along +z, narrowing toward its tip.
    const sf::MeshData petal = BuildHexahedron({Vec3{-w0 / 2, -t, 0}, Vec3{w0 / 2, -t, 0}, Vec3{-w0 / 2, t, 0},
                                                Vec3{w0 / 2, t, 0}, Vec3{-w1 / 2, -t, spec.length},
                                                Vec3{w1 / 2, -t, spec.length}, Vec3{-w1 / 2, t, spec.length},
                                                Vec3{w1 / 2, t, spec.length}});
    b.SetGroupColor("metal", kMetal);
    for (int k = 0; k < n; ++k) {
        const float a = 2 * sf::math::Pi * static_cast<float>(k) / static_cast<float>(n);
        const Vec3 radial(std::cos(a), std::sin(a), 0);
        // z back along the nozzle and y toward its axis: a positive turn about x swings the
        // petal's tip outward.
        const sf::Quat mount = sf::math::LookRotation(Vec3(0, 0, -1), -radial);
        const Vec3 hinge = spec.center + radial * spec.radius;
        sf::SceneObject* m = b.Node(spec.prefix + std::to_string(k) + "Hinge", b.root(), hinge, mount);
        b.Part(spec.prefix + std::to_string(k), m, petal, "metal");
    }
}

void AddVectoringNozzle(ModelBuilder& b, const std::string& side, const Vec3& exit, float width, float height,
                        float length, const std::string& flameName) {
    const float t = 0.05f;
    // The side walls stay; the flaps between them move.
    for (float sx : {-1.0f, 1.0f}) {
        const Vec3 c = exit + Vec3(sx * (width * 0.5f + t), 0, -length * 0.5f);
        b.AddStatic("metal", Transformed(BuildBox({t * 2, height + 2 * t, length}), sf::math::TRS(c, sf::math::Identity, Vec3(1))));
    }
    b.SetGroupColor("metal", kMetal);
    const sf::MeshData flap = BuildBox({width, t * 2, length});
    const sf::Mat4 behind = sf::math::TRS(Vec3(0, 0, length * 0.5f), sf::math::Identity, Vec3(1));
    // z back and y down: a positive turn about x lifts the flap's aft end.
    const sf::Quat mount = sf::math::LookRotation(Vec3(0, 0, -1), Vec3(0, -1, 0));
    for (auto [name, dy] : {std::pair{"EngineUpExhaust", 0.5f}, std::pair{"EngineDownExhaust", -0.5f}}) {
        sf::SceneObject* m = b.Node(side + name + "Hinge", b.root(), exit + Vec3(0, dy * height, 0), mount);
        b.Part(side + name, m, Transformed(flap, behind), "metal");
    }
    // The flame root turns with the flaps; z back and y up lowers the flame for a positive turn.
    sf::SceneObject* m = b.Node(side + "TailFlameRootHinge", b.root(), exit, sf::math::LookRotation(Vec3(0, 0, -1), Vec3(0, 1, 0)));
    sf::SceneObject* root = b.Node(side + "TailFlameRoot", m, Vec3(0));
    b.Node(flameName, root, Vec3(0, 0, length), sf::math::Identity);
}

void AddCanopy(ModelBuilder& b, float z0, float z1, float halfWidth, float height, float baseY) {
    const float len = z1 - z0;
    std::vector<LoftStation> st;
    for (float f : {0.0f, 0.12f, 0.35f, 0.6f, 0.82f, 1.0f}) {
        // Tall and round toward the front third, tapering to both ends.
        const float shape = f <= 0 || f >= 1 ? 0.0f : std::sqrt(std::sin(f * sf::math::Pi)) * (f < 0.4f ? 1.0f : 1.0f - (f - 0.4f) * 0.6f);
        st.push_back({z0 + f * len, {halfWidth * shape, height * shape}, {0, baseY}});
    }
    b.AddStatic("canopy", BuildLoft(SuperellipseProfile(10, 2.2f), st));
    b.SetGroupColor("canopy", kGlass);
}

sf::SceneObject* AddFlamePoint(ModelBuilder& b, const std::string& name, sf::SceneObject* parent, const Vec3& at) {
    return b.Node(name, parent, at, sf::math::LookRotation(Vec3(0, 0, -1)));
}

void AddAttachPoints(ModelBuilder& b, const Vec3& gun, const Vec3& cockpit, const Vec3& mountInner, const Vec3& mountOuter) {
    b.Node("gunPoint", b.root(), gun);
    b.Node("cockpitPoint", b.root(), cockpit);
    b.Node("mountLeft1", b.root(), {-mountInner.x, mountInner.y, mountInner.z});
    b.Node("mountLeft3", b.root(), {-mountOuter.x, mountOuter.y, mountOuter.z});
    b.Node("mountRight1", b.root(), mountInner);
    b.Node("mountRight3", b.root(), mountOuter);
}

void AddWeaponBay(ModelBuilder& b, const WeaponBaySpec& spec) {
    constexpr float kDoorThickness = 0.03f;
    const float length = spec.z1 - spec.z0, zc = (spec.z0 + spec.z1) * 0.5f, w = spec.halfWidth;
    // The opening is a dark plate just above the doors: closed, the doors hide it; open, it
    // reads as the bay's depth behind the lowered missiles.
    b.AddStatic("bay", Transformed(BuildBox({2 * w, 0.01f, length}),
                                   sf::math::TRS({0, spec.doorY + 0.008f, zc}, sf::math::Identity, Vec3(1))));
    b.SetGroupColor("bay", kDark);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 hinge{side * w, spec.doorY, zc};
        const sf::MeshData door = Transformed(
            BuildBox({w - 0.01f, kDoorThickness, length}),
            sf::math::TRS({side * (w * 0.5f + 0.005f), spec.doorY - kDoorThickness * 0.5f, zc}, sf::math::Identity, Vec3(1)));
        b.Hinged(side < 0 ? "leftBayDoor" : "rightBayDoor", b.root(), door, hinge, sf::math::Identity, "body");
    }
    std::vector<Vec3> mounts;
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * spec.mountSpacing;
        // Staggered fore and aft so that neighbouring fins clear each other.
        mounts.push_back({x, spec.doorY + spec.stowedHeight, zc + (i % 2 ? -0.2f : 0.2f)});
    }
    AddSpecialMounts(b, mounts);
}

void AddSpecialMounts(ModelBuilder& b, const std::vector<Vec3>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) b.Node("specialMount" + std::to_string(i), b.root(), points[i]);
}

}  // namespace content
