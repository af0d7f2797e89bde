// Wing, tail and fin panels: a tapered, swept slab with a symmetric aerofoil section. The
// root's leading edge sits at the origin, the chord runs back along -z, and the span runs
// out along +x (right), -x (left) or +y (a fin).
#pragma once

#include "engine/render/MeshData.h"

namespace content {

enum class PanelSide { Right, Left, Up };

struct WingPanelSpec {
    float rootChord = 4;
    float tipChord = 1.5f;
    float span = 5;           // root to tip
    float sweep = 30;         // leading-edge sweep in degrees; positive puts the tip back
    float thickness = 0.06f;  // greatest thickness as a share of the local chord
    float dihedral = 0;       // degrees the tip is raised (for a fin: leaned toward +x)
    PanelSide side = PanelSide::Right;
};

// The whole panel, dihedral included.
sf::MeshData BuildWingPanel(const WingPanelSpec& spec, int chordPoints = 4);

// The piece of a flat (no dihedral) panel between span fractions s0..s1 and chord fractions
// c0..c1: control surfaces and the wing that carries them are cut from one panel this way,
// so their faces meet.
sf::MeshData BuildWingSection(const WingPanelSpec& spec, float s0, float s1, float c0, float c1, int chordPoints = 2);

// A point of the flat panel's chord plane: span fraction s, chord fraction c.
sf::Vec3 WingPoint(const WingPanelSpec& spec, float s, float c);
// Half the section's thickness there, in metres.
float WingHalfThickness(const WingPanelSpec& spec, float s, float c);
// The direction from root to tip (unit).
sf::Vec3 SpanDirection(const WingPanelSpec& spec);
// The direction the section's thickness is measured along (unit): up for wings, +x for fins.
sf::Vec3 ThicknessDirection(const WingPanelSpec& spec);

}  // namespace content
