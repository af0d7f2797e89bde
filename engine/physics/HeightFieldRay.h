// Ray casts straight against a height field's grid, cell by cell along the ray: much faster
// than Bullet's general triangle path, and exact on the same triangles (cells split on their
// (0,0)-(1,1) diagonal, as HeightField::SampleHeight reads them).
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/terrain/HeightField.h"

namespace sf {

struct HeightFieldRayHit {
    float fraction = 0;  // along the segment, 0 at its start, 1 at its end
    Vec3 normal{0};      // of the triangle hit, in the field's frame, pointing up (not unit)
};

// Where the segment from `a` to `b`, both in the field's frame, first meets the surface.
// `lowest` and `highest` bound the field's heights (kept by the caller: finding them scans it).
std::optional<HeightFieldRayHit> RaycastHeightField(const HeightField& field, float lowest, float highest,
                                                    const Vec3& a, const Vec3& b);

}  // namespace sf
