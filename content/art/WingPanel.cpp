#include "content/art/WingPanel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/RingMesh.h"

namespace content {
namespace {

// The classic four-digit aerofoil's thickness shape, for a chord of one and a thickness of
// one: zero at the leading edge, greatest near 30 %, nearly closed at the trailing edge.
float ThicknessShape(float x) {
    x = sf::math::Clamp01(x);
    return 5.0f * (0.2969f * std::sqrt(x) - 0.1260f * x - 0.3516f * x * x + 0.2843f * x * x * x -
                   0.1015f * x * x * x * x);
}

float Chord(const WingPanelSpec& spec, float s) { return spec.rootChord + (spec.tipChord - spec.rootChord) * s; }

}  // namespace

sf::Vec3 SpanDirection(const WingPanelSpec& spec) {
    switch (spec.side) {
        case PanelSide::Right: return sf::math::Right;
        case PanelSide::Left: return sf::math::Left;
        case PanelSide::Up: return sf::math::Up;
    }
    return sf::math::Right;
}

sf::Vec3 ThicknessDirection(const WingPanelSpec& spec) {
    return spec.side == PanelSide::Up ? sf::math::Right : sf::math::Up;
}

sf::Vec3 WingPoint(const WingPanelSpec& spec, float s, float c) {
    const float out = spec.span * s;
    const float back = out * std::tan(spec.sweep * sf::math::Deg2Rad) + c * Chord(spec, s);
    return SpanDirection(spec) * out + sf::Vec3(0, 0, -back);
}

float WingHalfThickness(const WingPanelSpec& spec, float s, float c) {
    return ThicknessShape(c) * spec.thickness * Chord(spec, s);
}

sf::MeshData BuildWingSection(const WingPanelSpec& spec, float s0, float s1, float c0, float c1, int chordPoints) {
    const sf::Vec3 up = ThicknessDirection(spec);
    chordPoints = std::max(chordPoints, 1);
    auto section = [&](float s) {
        // Around the section: front, along the top to the back, along the bottom to the front.
        // Points crowd toward the leading edge, where the section curves most.
        std::vector<float> cs;
        for (int i = 0; i <= chordPoints; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(chordPoints);
            const float f = c0 <= 1e-4f ? 1.0f - std::cos(k * sf::math::Pi * 0.5f) : k;
            cs.push_back(c0 + (c1 - c0) * f);
        }
        Ring r;
        const bool sharpFront = WingHalfThickness(spec, s, c0) < 1e-4f;
        if (sharpFront) r.push_back(WingPoint(spec, s, c0));
        for (std::size_t i = sharpFront ? 1 : 0; i < cs.size(); ++i) {
            r.push_back(WingPoint(spec, s, cs[i]) + up * WingHalfThickness(spec, s, cs[i]));
        }
        for (std::size_t i = cs.size(); i-- > (sharpFront ? 1u : 0u);) {
            r.push_back(WingPoint(spec, s, cs[i]) - up * WingHalfThickness(spec, s, cs[i]));
        }
        return r;
    };
    return BuildRingMesh({section(s0), section(s1)}, {.smooth = false});
}

sf::MeshData BuildWingPanel(const WingPanelSpec& spec, int chordPoints) {
    sf::MeshData flat = BuildWingSection(spec, 0, 1, 0, 1, chordPoints);
    if (spec.dihedral == 0) return flat;
    // Raise the tip: about the root chord, toward +y for wings and toward +x for fins.
    const float a = spec.dihedral * sf::math::Deg2Rad;
    const float angle = spec.side == PanelSide::Right ? a : -a;
    return Transformed(flat, glm::rotate(sf::Mat4(1.0f), angle, sf::Vec3(0, 0, 1)));
}

}  // namespace content
