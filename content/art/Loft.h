// A body lofted through cross-sections: a closed profile in the x-y plane is scaled and
// moved at each station along z, and the stations are skinned. Fuselages, pods, drop tanks,
// hulls and missiles are lofts.
#pragma once

#include <vector>

#include "engine/render/MeshData.h"

namespace content {

struct LoftStation {
    float z = 0;
    sf::Vec2 scale{1, 1};   // half width and half height of the profile here; 0 makes a tip
    sf::Vec2 offset{0, 0};  // where the profile's centre sits in x and y
};

struct LoftOptions {
    bool smooth = true;
    bool capStart = true;
    bool capEnd = true;
};

using Profile = std::vector<sf::Vec2>;

// Stations in increasing z. A station with a zero scale closes the body in a point.
sf::MeshData BuildLoft(const Profile& profile, const std::vector<LoftStation>& stations, const LoftOptions& options = {});

// Unit profiles (within [-1, 1] on both axes), counter-clockwise.
Profile CircleProfile(int points);
// |x|^e + |y|^e = 1: 2 is a circle, larger is squarer, 1 is a diamond.
Profile SuperellipseProfile(int points, float exponent);
// A faceted stealth section: flat belly, chined sides, sloped flat top.
Profile ChineProfile();

}  // namespace content
