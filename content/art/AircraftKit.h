// The pieces aircraft models are made of: wing pairs with their slats and trailing-edge
// surfaces, tail fins with rudders, nozzle rings of petals, thrust-vectoring nozzle flaps,
// canopies and attachment points.
//
// Moving parts turn about their own axes, the same way on every model:
//   slats, flaps, ailerons, elevators, canards   X; positive lowers the trailing edge (a
//                                                 slat's leading edge rises, so negative droops)
//   rudders                                      Y; positive swings the trailing edge right
//   nozzle petals                                X; positive opens the nozzle
//   vectoring nozzle flaps, tail-flame roots     X; positive lifts the aft end (a flame root
//                                                 then points its flame down)
#pragma once

#include <string>
#include <vector>

#include "content/art/ModelBuilder.h"
#include "content/art/WingPanel.h"

namespace content {

inline const sf::Color kMetal{0.22f, 0.22f, 0.24f, 1};
inline const sf::Color kGlass{0.12f, 0.16f, 0.22f, 1};
inline const sf::Color kDark{0.08f, 0.08f, 0.09f, 1};

struct ControlCut {
    std::string name;  // without its side: "Slat", "Flap", "Aileron"
    float s0 = 0, s1 = 1;
};

struct WingSpec {
    std::string name = "Wing";  // the panel's own node: "leftWing", "rightWing"
    WingPanelSpec panel;        // the right-hand panel; the left one is its mirror
    sf::Vec3 root{0};           // the right panel's root leading edge, in the model's frame
    float slatChord = 0;        // share of the chord the slats take
    float surfaceChord = 0.25f; // share of the chord the trailing-edge surfaces take
    std::vector<ControlCut> slats, surfaces;
    std::string allMoving;      // the whole panel moves as this part (stabilators, canards)
    float pivotChord = 0.4f;    // an all-moving panel's pivot line
};

struct FinSpec {
    std::string name = "Fin";
    WingPanelSpec panel;   // span up
    sf::Vec3 root{0};      // the right (or only) fin's root leading edge
    float cant = 0;        // degrees the fin leans outward
    bool twin = true;      // a mirrored left fin too
    float rudderChord = 0.3f;
    float r0 = 0.1f, r1 = 0.8f;  // span share the rudder covers; r1 <= r0 for none
};

struct NozzleRingSpec {
    std::string prefix;  // petals are prefix + index: "leftExhaust0"
    sf::Vec3 center{0};  // the ring of hinges, facing back along -z
    float radius = 0.5f;
    float length = 0.8f;
    int petals = 8;
};

void AddWingPair(ModelBuilder& b, const WingSpec& spec);
void AddFins(ModelBuilder& b, const FinSpec& spec);
void AddNozzleRing(ModelBuilder& b, const NozzleRingSpec& spec);
// A flat two-dimensional nozzle at `exit` (the middle of its hinge line pair) with a moving
// flap above and below, named side + "EngineUpExhaust" / "EngineDownExhaust", and a flame
// root side + "TailFlameRoot" holding the flame point `flameName`.
void AddVectoringNozzle(ModelBuilder& b, const std::string& side, const sf::Vec3& exit, float width, float height,
                        float length, const std::string& flameName);
// A tinted bubble from z0 (back) to z1 (front), its widest line at `baseY`.
void AddCanopy(ModelBuilder& b, float z0, float z1, float halfWidth, float height, float baseY);
// An empty point whose +z looks back, where a tail flame is attached.
sf::SceneObject* AddFlamePoint(ModelBuilder& b, const std::string& name, sf::SceneObject* parent, const sf::Vec3& at);
// An internal weapon bay on the belly: a dark opening closed by two doors hinged along its
// outer edges ("leftBayDoor", "rightBayDoor" on mounts "...Hinge"; each turns about its own
// z, the left door down for a negative turn, the right one for a positive turn), and the four
// special-missile mounts "specialMount0".."specialMount3" stowed inside the body above it.
struct WeaponBaySpec {
    float halfWidth = 0.7f;    // from the centre line to each door's hinge
    float z0 = -3, z1 = 1;     // back and front edges
    float doorY = -0.75f;      // the doors' upper face, just under the belly's skin
    float stowedHeight = 0.6f; // how far above the doors the stowed missiles' mounts sit
    float mountSpacing = 0.36f;
};
void AddWeaponBay(ModelBuilder& b, const WeaponBaySpec& spec);
// Special-missile mounts hung outside the body at the given points ("specialMount0"...).
void AddSpecialMounts(ModelBuilder& b, const std::vector<sf::Vec3>& points);
// The points other systems hang things on: gun, cockpit camera, four weapon mounts.
void AddAttachPoints(ModelBuilder& b, const sf::Vec3& gun, const sf::Vec3& cockpit, const sf::Vec3& mountInner,
                     const sf::Vec3& mountOuter);

}  // namespace content
