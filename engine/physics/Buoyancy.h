// Keeps a rigid body afloat on a WaterSurface. The hull is sampled at a few points of its own
// (the corners of its waterline, say): each point below the surface is pushed up in
// proportion to how deep it lies, up to fullDepth, and slowed in proportion to how fast it
// moves through the water. A boat so floats at the draft where the pushes carry its weight,
// and a heeled boat rights itself, as its low side lies deeper and is pushed harder.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace sf {

class RigidBody;
class WaterSurface;

class Buoyancy : public Component {
public:
    // In the object's frame; the push of the body is shared evenly between them.
    std::vector<Vec3> samplePoints{{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    // The push with every point fullDepth deep, in multiples of the body's weight: at 2 the
    // body floats with its points half of fullDepth under.
    float buoyancy = 2.0f;
    float fullDepth = 1.0f;          // metres
    // How strongly the water slows a submerged point, per second (vertical, then sideways).
    float verticalDamping = 3.0f;
    float horizontalDamping = 0.5f;
    // The water to float on; the first one found when none is set.
    Ref<WaterSurface> water;

    // How many sample points were under the surface at the last physics step.
    int submergedPoints() const { return m_Submerged; }

protected:
    void OnStarted() override;
    void OnFixedUpdate() override;

private:
    Ref<RigidBody> m_Body;
    int m_Submerged = 0;
};

}  // namespace sf
