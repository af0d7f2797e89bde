#include "content/art/AIFighterModels.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/art/AircraftKit.h"
#include "content/art/Loft.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/ModelBuilder.h"
#include "content/art/RingMesh.h"
#include "content/art/WingPanel.h"

namespace content {
namespace {

using sf::Vec3;

// Which group each marked area is drawn with: "marking" where the livery marks it, else the
// plain "body".
struct Marks {
    std::string nose, wingTips, finTips;
};

Marks MarksOf(AIFighterSide side) {
    if (side == AIFighterSide::Enemy) return {"marking", "body", "marking"};
    return {"body", "marking", "body"};
}

// Where the outer, markable part of a panel begins (share of its span).
constexpr float kTipShare = 0.72f;

sf::Mat4 Place(const Vec3& at, const sf::Quat& turn) { return sf::math::TRS(at, turn, Vec3(1)); }

// A pair of flat panels (wings, tailplanes, canards) mirrored about the centre line, their
// tips drawn with `tipGroup`; `dihedral` raises the tips (negative droops them).
void AddPanels(ModelBuilder& b, WingPanelSpec panel, const Vec3& root, const std::string& tipGroup,
               float dihedral = 0) {
    panel.dihedral = 0;
    for (float mirror : {-1.0f, 1.0f}) {
        panel.side = mirror > 0 ? PanelSide::Right : PanelSide::Left;
        const sf::Mat4 m = Place({root.x * mirror, root.y, root.z},
                                 glm::angleAxis(mirror * dihedral * sf::math::Deg2Rad, Vec3(0, 0, 1)));
        b.AddStatic("body", Transformed(BuildWingSection(panel, 0, kTipShare, 0, 1, 3), m));
        b.AddStatic(tipGroup, Transformed(BuildWingSection(panel, kTipShare, 1, 0, 1, 3), m));
    }
}

// Upright fins: one on the centre line, or a pair at ±root.x leaning `cant` degrees outward.
void AddFinPanels(ModelBuilder& b, WingPanelSpec panel, const Vec3& root, bool twin, const std::string& tipGroup,
                  float cant = 0) {
    panel.side = PanelSide::Up;
    panel.dihedral = 0;
    const std::vector<float> mirrors = twin ? std::vector<float>{-1.0f, 1.0f} : std::vector<float>{0.0f};
    for (float mirror : mirrors) {
        const sf::Mat4 m = Place({root.x * mirror, root.y, root.z},
                                 glm::angleAxis(-mirror * cant * sf::math::Deg2Rad, Vec3(0, 0, 1)));
        b.AddStatic("body", Transformed(BuildWingSection(panel, 0, kTipShare, 0, 1, 3), m));
        b.AddStatic(tipGroup, Transformed(BuildWingSection(panel, kTipShare, 1, 0, 1, 3), m));
    }
}

// A fuselage lofted through `stations` (tail first, nose last); the stations from `noseFrom`
// on make the nose cone, drawn with `noseGroup`.
void AddFuselage(ModelBuilder& b, const std::vector<LoftStation>& stations, std::size_t noseFrom,
                 const std::string& noseGroup, float squareness = 2.2f) {
    const Profile profile = SuperellipseProfile(10, squareness);
    b.AddStatic("body", BuildLoft(profile, {stations.begin(), stations.begin() + static_cast<long>(noseFrom) + 1}));
    b.AddStatic(noseGroup, BuildLoft(profile, {stations.begin() + static_cast<long>(noseFrom), stations.end()}));
}

// An engine's nozzle ending at `exit`, and its flame point just behind it.
void AddNozzle(ModelBuilder& b, const std::string& flame, const Vec3& exit, float radius) {
    b.AddStatic("metal", Transformed(BuildFrustum(radius, radius * 0.92f, 0.7f, 8), Place(exit + Vec3(0, 0, 0.35f), sf::math::Identity)));
    AddFlamePoint(b, flame, b.root(), exit - Vec3(0, 0, 0.3f));
}

// A box-section intake: the duct in the body's paint, its dark mouth facing forward.
void AddIntake(ModelBuilder& b, const Vec3& centre, const Vec3& size) {
    b.AddStatic("body", Transformed(BuildBox(size), Place(centre, sf::math::Identity)));
    b.AddStatic("intake", Transformed(BuildBox({size.x * 0.8f, size.y * 0.8f, 0.05f}),
                                      Place(centre + Vec3(0, 0, size.z * 0.5f + 0.02f), sf::math::Identity)));
}

// A round engine nacelle under the body from z0 (back) to z1 (front), centred at x, y.
void AddNacelle(ModelBuilder& b, float x, float y, float z0, float z1, float radius) {
    b.AddStatic("body", BuildLoft(CircleProfile(8), {{z0, {radius * 0.9f, radius * 0.9f}, {x, y}},
                                                     {z0 + (z1 - z0) * 0.5f, {radius, radius}, {x, y}},
                                                     {z1, {radius, radius * 0.95f}, {x, y}}}));
    b.AddStatic("intake", Transformed(BuildBox({radius * 1.5f, radius * 1.4f, 0.05f}), Place({x, y, z1 + 0.02f}, sf::math::Identity)));
}

// The light fighter: one engine fed from a chin intake, a cropped delta wing, one fin.
void DesignF16(ModelBuilder& b, const Marks& k) {
    AddFuselage(b, {{-7.0f, {0.45f, 0.45f}}, {-5.8f, {0.6f, 0.6f}}, {-3.0f, {0.8f, 0.7f}}, {2.0f, {0.75f, 0.75f}},
                    {5.2f, {0.5f, 0.55f}}, {6.8f, {0.3f, 0.3f}}, {7.8f, {0, 0}}},
                4, k.nose);
    AddCanopy(b, 2.8f, 5.4f, 0.38f, 0.55f, 0.6f);
    AddIntake(b, {0, -0.75f, 1.6f}, {0.9f, 0.6f, 3.2f});
    AddPanels(b, {4.2f, 1.2f, 3.9f, 40, 0.05f}, {0.7f, -0.05f, 1.2f}, k.wingTips);
    AddPanels(b, {2.2f, 0.9f, 2.1f, 40, 0.05f}, {0.6f, -0.15f, -4.6f}, k.wingTips, -10);
    AddFinPanels(b, {3.0f, 1.0f, 2.8f, 45, 0.05f}, {0, 0.5f, -3.6f}, false, k.finTips);
    AddNozzle(b, "tailFlame0", {0, 0, -7.3f}, 0.45f);
    AddAttachPoints(b, {-0.7f, 0.4f, 4.0f}, {0, 1.0f, 4.5f}, {2.4f, -0.3f, -0.5f}, {4.0f, -0.25f, -1.5f});
}

// The heavy air-superiority fighter: a broad flat body over two engines side by side, big
// box intakes, a clipped wing, twin upright fins and wide tailplanes.
void DesignF15(ModelBuilder& b, const Marks& k) {
    AddFuselage(b, {{2.5f, {0.7f, 0.65f}, {0, 0.15f}}, {4.5f, {0.7f, 0.7f}, {0, 0.15f}}, {6.5f, {0.6f, 0.6f}, {0, 0.15f}},
                    {8.5f, {0.35f, 0.35f}, {0, 0.1f}}, {9.6f, {0, 0}, {0, 0.05f}}},
                2, k.nose);
    b.AddStatic("body", BuildLoft(SuperellipseProfile(10, 3.0f), {{-7.6f, {1.1f, 0.5f}}, {-6.0f, {1.4f, 0.55f}},
                                                                  {0.0f, {1.5f, 0.6f}}, {3.6f, {1.1f, 0.5f}}}));
    AddCanopy(b, 4.5f, 7.4f, 0.42f, 0.6f, 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        AddIntake(b, {side * 1.55f, -0.05f, 3.0f}, {0.8f, 1.1f, 3.0f});
        AddNozzle(b, side < 0 ? "tailFlame0" : "tailFlame1", {side * 0.65f, -0.05f, -7.9f}, 0.5f);
    }
    AddPanels(b, {5.6f, 2.2f, 4.9f, 36, 0.045f}, {1.5f, 0.1f, 1.2f}, k.wingTips);
    AddPanels(b, {2.8f, 1.3f, 2.6f, 50, 0.045f}, {1.4f, 0, -5.0f}, k.wingTips);
    AddFinPanels(b, {3.0f, 1.2f, 3.0f, 40, 0.045f}, {1.1f, 0.5f, -4.2f}, true, k.finTips, 2);
    AddAttachPoints(b, {1.2f, 0.5f, 3.5f}, {0, 1.3f, 6.4f}, {2.6f, -0.2f, -0.3f}, {4.6f, -0.1f, -1.5f});
}

// The light twin: engines in separate nacelles under a blended body with long root
// extensions, outward-leaning fins.
void DesignMig29(ModelBuilder& b, const Marks& k) {
    AddFuselage(b, {{-5.5f, {0.25f, 0.3f}}, {-3.0f, {0.55f, 0.5f}}, {0.0f, {0.7f, 0.6f}}, {3.0f, {0.65f, 0.62f}},
                    {6.0f, {0.5f, 0.55f}}, {7.8f, {0.3f, 0.32f}}, {8.8f, {0, 0}}},
                4, k.nose);
    // The blended centre body and its root extensions: one flat slab tapering to the nose.
    b.AddStatic("body", BuildHexahedron({Vec3{-1.7f, -0.15f, -4.0f}, Vec3{1.7f, -0.15f, -4.0f}, Vec3{-1.7f, 0.1f, -4.0f},
                                         Vec3{1.7f, 0.1f, -4.0f}, Vec3{-0.5f, -0.05f, 5.0f}, Vec3{0.5f, -0.05f, 5.0f},
                                         Vec3{-0.5f, 0.05f, 5.0f}, Vec3{0.5f, 0.05f, 5.0f}}));
    AddCanopy(b, 3.4f, 6.2f, 0.4f, 0.55f, 0.6f);
    for (float side : {-1.0f, 1.0f}) {
        AddNacelle(b, side * 1.0f, -0.45f, -6.0f, 3.0f, 0.5f);
        AddNozzle(b, side < 0 ? "tailFlame0" : "tailFlame1", {side * 1.0f, -0.45f, -6.3f}, 0.45f);
    }
    AddPanels(b, {4.2f, 1.3f, 4.1f, 42, 0.045f}, {1.6f, -0.05f, 0.3f}, k.wingTips);
    AddPanels(b, {2.3f, 1.0f, 2.3f, 45, 0.045f}, {1.5f, -0.3f, -4.3f}, k.wingTips);
    AddFinPanels(b, {2.6f, 1.0f, 2.6f, 45, 0.045f}, {1.25f, 0.15f, -2.5f}, true, k.finTips, 8);
    AddAttachPoints(b, {-0.8f, 0.3f, 3.5f}, {0, 1.1f, 5.2f}, {2.8f, -0.3f, -1.0f}, {4.4f, -0.25f, -2.0f});
}

// The big twin with canards: a long nose and tail sting, nacelles wide apart, upright fins.
void DesignSu35(ModelBuilder& b, const Marks& k) {
    AddFuselage(b, {{-9.5f, {0, 0}, {0, 0.3f}}, {-8.5f, {0.3f, 0.35f}, {0, 0.3f}}, {-4.0f, {0.8f, 0.6f}, {0, 0.25f}},
                    {0.0f, {1.0f, 0.7f}, {0, 0.2f}}, {3.5f, {1.0f, 0.8f}, {0, 0.15f}}, {6.5f, {0.75f, 0.7f}, {0, 0.1f}},
                    {8.8f, {0.38f, 0.36f}}, {10.0f, {0, 0}}},
                5, k.nose);
    AddCanopy(b, 4.0f, 7.2f, 0.45f, 0.6f, 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        AddNacelle(b, side * 1.15f, -0.35f, -6.5f, 2.5f, 0.6f);
        AddNozzle(b, side < 0 ? "tailFlame0" : "tailFlame1", {side * 1.15f, -0.35f, -6.9f}, 0.55f);
    }
    AddPanels(b, {5.5f, 0.9f, 5.6f, 44, 0.045f}, {1.5f, 0.05f, 2.0f}, k.wingTips);
    AddPanels(b, {2.4f, 1.0f, 2.4f, 42, 0.04f}, {1.9f, -0.2f, -5.0f}, k.wingTips);
    AddPanels(b, {1.8f, 0.6f, 1.9f, 50, 0.04f}, {0.9f, 0.2f, 5.6f}, k.wingTips, 5);
    AddFinPanels(b, {3.0f, 1.1f, 3.2f, 42, 0.045f}, {1.65f, 0.15f, -3.2f}, true, k.finTips);
    AddAttachPoints(b, {0.8f, 0.4f, 5.0f}, {0, 1.3f, 5.6f}, {2.8f, -0.3f, -0.5f}, {4.6f, -0.25f, -1.5f});
}

// The canard delta: a big delta wing low on the body, close-coupled canards, one fin, twin
// engines side by side.
void DesignRafale(ModelBuilder& b, const Marks& k) {
    AddFuselage(b, {{-6.8f, {0.8f, 0.45f}}, {-5.5f, {0.9f, 0.5f}}, {-2.0f, {1.0f, 0.6f}}, {2.0f, {0.85f, 0.7f}},
                    {5.2f, {0.55f, 0.55f}}, {7.0f, {0.3f, 0.3f}}, {8.0f, {0, 0}}},
                4, k.nose);
    AddCanopy(b, 2.8f, 5.6f, 0.38f, 0.55f, 0.6f);
    for (float side : {-1.0f, 1.0f}) {
        AddIntake(b, {side * 0.95f, -0.55f, 1.5f}, {0.6f, 0.7f, 2.4f});
        AddNozzle(b, side < 0 ? "tailFlame0" : "tailFlame1", {side * 0.45f, -0.05f, -7.0f}, 0.4f);
    }
    AddPanels(b, {8.0f, 1.2f, 4.3f, 48, 0.04f}, {0.9f, -0.25f, 2.0f}, k.wingTips);
    AddPanels(b, {1.8f, 0.6f, 1.6f, 45, 0.04f}, {0.8f, 0.15f, 4.0f}, k.wingTips, 8);
    AddFinPanels(b, {3.6f, 1.0f, 2.9f, 50, 0.045f}, {0, 0.45f, -2.6f}, false, k.finTips);
    AddAttachPoints(b, {0.8f, 0.2f, 3.0f}, {0, 1.0f, 4.5f}, {2.2f, -0.5f, -2.0f}, {3.8f, -0.45f, -3.0f});
}

// The attack jet: a long slender body, a small swept wing on its shoulders drooping to the
// tips, drooping tailplanes and a tall fin.
void DesignJaguar(ModelBuilder& b, const Marks& k) {
    AddFuselage(b, {{-7.3f, {0.6f, 0.45f}}, {-6.0f, {0.75f, 0.55f}}, {-2.0f, {0.8f, 0.65f}}, {3.0f, {0.6f, 0.65f}},
                    {6.0f, {0.45f, 0.5f}}, {8.0f, {0.25f, 0.28f}}, {9.0f, {0, 0}}},
                4, k.nose);
    AddCanopy(b, 3.6f, 6.2f, 0.34f, 0.5f, 0.55f);
    for (float side : {-1.0f, 1.0f}) {
        AddIntake(b, {side * 0.75f, 0, 2.5f}, {0.5f, 0.8f, 2.5f});
        AddNozzle(b, side < 0 ? "tailFlame0" : "tailFlame1", {side * 0.35f, -0.1f, -7.3f}, 0.33f);
    }
    AddPanels(b, {3.6f, 1.2f, 3.6f, 40, 0.05f}, {0.55f, 0.55f, 0.8f}, k.wingTips, -3);
    AddPanels(b, {2.4f, 1.0f, 2.2f, 45, 0.05f}, {0.6f, 0.0f, -5.2f}, k.wingTips, -10);
    AddFinPanels(b, {3.4f, 1.2f, 2.6f, 50, 0.05f}, {0, 0.55f, -3.6f}, false, k.finTips);
    AddAttachPoints(b, {-0.6f, 0.3f, 4.0f}, {0, 1.0f, 5.0f}, {1.8f, 0.2f, -0.5f}, {3.0f, 0.15f, -1.5f});
}

}  // namespace

const char* AIFighterModelName(AIFighterModelType type) {
    switch (type) {
        case AIFighterModelType::F16_C: return "F16_C";
        case AIFighterModelType::F15_E: return "F15_E";
        case AIFighterModelType::Mig29: return "Mig29";
        case AIFighterModelType::Su35: return "Su35";
        case AIFighterModelType::Rafale_C: return "Rafale_C";
        case AIFighterModelType::Jaguar: return "Jaguar";
    }
    return "?";
}

AIFighterModelType AIFighterModelFor(int country, int type) {
    using T = AIFighterModelType;
    static constexpr T kUSA[] = {T::F16_C, T::F15_E,  T::F15_E, T::Jaguar, T::Jaguar, T::F15_E, T::F15_E, T::F15_E,
                                 T::F15_E, T::F15_E,  T::F16_C, T::F16_C,  T::Mig29,  T::Mig29, T::Mig29, T::F16_C};
    static constexpr T kRussia[] = {T::Mig29, T::Mig29, T::Su35, T::Su35, T::Su35, T::Su35, T::Su35, T::Su35};
    static constexpr T kEurope[] = {T::Rafale_C, T::Rafale_C, T::Rafale_C, T::Rafale_C, T::Rafale_C,
                                    T::Rafale_C, T::Rafale_C, T::Rafale_C, T::Jaguar,   T::Rafale_C};
    auto pick = [type](const auto& list, T usual) {
        return type >= 0 && type < static_cast<int>(std::size(list)) ? list[type] : usual;
    };
    if (country == 0) return pick(kUSA, T::Mig29);  // the usual American fighter is twin-finned
    if (country == 1) return pick(kRussia, T::Su35);
    return pick(kEurope, T::Rafale_C);
}

int AIFighterEngineCount(AIFighterModelType type) { return type == AIFighterModelType::F16_C ? 1 : 2; }

AIFighterLivery LiveryOf(AIFighterSide side) {
    // Apart in brightness first (dark foe, light friend), then in hue along the blue-yellow
    // axis a red-green colour-blind eye still reads.
    if (side == AIFighterSide::Enemy) return {{0.3f, 0.29f, 0.3f, 1}, {0.85f, 0.2f, 0.08f, 1}};
    return {{0.74f, 0.77f, 0.8f, 1}, {0.1f, 0.3f, 0.85f, 1}};
}

sf::SceneObject* BuildAIFighterModel(sf::World& world, AIFighterModelType type, sf::SceneObject* parent,
                                     AIFighterSide side) {
    const AIFighterLivery livery = LiveryOf(side);
    ModelBuilder b(world, AIFighterModelName(type), parent, livery.paint);
    b.SetGroupColor("marking", livery.marking);
    b.SetGroupColor("intake", kDark);
    b.SetGroupColor("metal", kMetal);
    const Marks marks = MarksOf(side);
    switch (type) {
        case AIFighterModelType::F16_C: DesignF16(b, marks); break;
        case AIFighterModelType::F15_E: DesignF15(b, marks); break;
        case AIFighterModelType::Mig29: DesignMig29(b, marks); break;
        case AIFighterModelType::Su35: DesignSu35(b, marks); break;
        case AIFighterModelType::Rafale_C: DesignRafale(b, marks); break;
        case AIFighterModelType::Jaguar: DesignJaguar(b, marks); break;
    }
    return b.Finish();
}

}  // namespace content
