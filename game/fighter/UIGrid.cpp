/*
 * Turns a list of points in 0..1 into thick line quads. PopulateMesh builds the points, makes a
 * segment from each neighbouring pair plus a cap at either end, lets Join adjust the corners, and
 * only then emits the segment quads. MakeSegment reads the texture coordinates that OnStarted
 * fills in, and Join relies on the vertex order MakeSegment sets.
 */
#include "game/fighter/UIGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

using sf::Vec2;

void MoveBy(sf::UiVertex& v, Vec2 by) {
    v.position.x += by.x;
    v.position.y += by.y;
}
// A row ends on the point where the next begins, so zero-length steps do occur; they get a zero
// direction instead of a division by zero.
Vec2 UnitOr0(Vec2 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : Vec2(0);
}

}  // namespace

void UIGrid::OnStarted() {
    const Vec2 topLeft(0, 0), bottomLeft(0, 1), topCentre(0.5f, 0), bottomCentre(0.5f, 1);
    const Vec2 topRight(1, 0), bottomRight(1, 1);
    // Corners are listed in MakeSegment's vertex order. The caps take the left and right halves of
    // the texture, while middle segments stretch its centre column.
    m_UVs[static_cast<int>(Line_SegmentType::Start)] = {topLeft, bottomLeft, bottomCentre, topCentre};
    m_UVs[static_cast<int>(Line_SegmentType::Middle)] = {topCentre, bottomCentre, bottomCentre, topCentre};
    m_UVs[static_cast<int>(Line_SegmentType::End)] = {topCentre, bottomCentre, bottomRight, topRight};
    SetDirty();
}

void UIGrid::BuildPoints() {
    const int r = std::max(rows, 0), c = std::max(columns, 0);
    // Must match the number of points written below, which are stored by index without a check.
    // Ten rows and ten columns give 3 * 20 + 3 = 63.
    const std::size_t count = 3 * static_cast<std::size_t>(r + c) + (r % 2 == 0 ? 3 : 2);
    if (count != m_LastPointCount) {
        m_PointsToDraw.resize(count);
        m_LastPointCount = count;
    }
    std::size_t i = 0;
    // Along each row, alternately right and left, stepping up at its end.
    for (int row = 0; row < r; ++row) {
        // The side the row starts from: row 0 runs from x 0 to 1, row 1 from 1 back to 0.
        const float e = row % 2 == 1 ? 1.0f : 0.0f;
        const float y0 = static_cast<float>(row) / static_cast<float>(r);
        const float y1 = static_cast<float>(row + 1) / static_cast<float>(r);
        m_PointsToDraw[i++] = {e, y0};
        m_PointsToDraw[i++] = {1 - e, y0};
        m_PointsToDraw[i++] = {1 - e, y1};
    }
    // An even number of rows leaves the path at (0, 1), so it crosses to (1, 1) first and the next
    // point draws the closing line on the way back. After an odd number it is already at (1, 1).
    if (r % 2 == 0) m_PointsToDraw[i++] = {1, 1};
    // Then along each column, alternately down and up.
    m_PointsToDraw[i++] = {0, 1};
    for (int col = 0; col < c; ++col) {
        const float o = col % 2 == 1 ? 1.0f : 0.0f;
        const float x0 = static_cast<float>(col) / static_cast<float>(c);
        const float x1 = static_cast<float>(col + 1) / static_cast<float>(c);
        m_PointsToDraw[i++] = {x0, o};
        m_PointsToDraw[i++] = {x0, 1 - o};
        m_PointsToDraw[i++] = {x1, 1 - o};
    }
    // Draws the last line, x = 1, from wherever the columns ended: at y 1 after an odd number, at
    // y 0 after an even one.
    m_PointsToDraw[i++] = c % 2 == 1 ? Vec2(1, 0) : Vec2(1, 1);
}

// Vertices 0 and 1 lie at the start, 2 and 3 at the end; 1 and 2 are on the +normal side. Heading
// along +x with thickness 2, that side is 1 unit up in y.
UIGrid::Segment UIGrid::MakeSegment(Vec2 start, Vec2 end, Line_SegmentType type) const {
    const Vec2 d = UnitOr0(end - start);
    const Vec2 o = Vec2(-d.y, d.x) * (thickness * 0.5f);
    const auto& uv = m_UVs[static_cast<int>(type)];
    const sf::UiColor32 c = sf::UiColor32::From(color());
    return Segment{{sf::UiVertex{{start - o, 0}, uv[0], c}, sf::UiVertex{{start + o, 0}, uv[1], c},
                    sf::UiVertex{{end + o, 0}, uv[2], c}, sf::UiVertex{{end - o, 0}, uv[3], c}},
                   start, end};
}

void UIGrid::Join(Segment& first, Segment& second, sf::UiMeshBuilder& mesh) const {
    const Vec2 dir1 = first.end - first.start, dir2 = second.end - second.start;
    const float len1 = glm::length(dir1), len2 = glm::length(dir2);
    float theta = 0;
    // With a zero-length segment theta stays 0, the mitre length becomes infinite and the plain
    // quad below is used. The clamp keeps rounding from pushing acos out of its domain.
    if (len1 * len2 >= 1e-15f)
        theta = std::acos(std::clamp(glm::dot(dir1, dir2) / (len1 * len2), -1.0f, 1.0f));
    const float miter = thickness / (2 * std::tan(theta / 2));
    // Both ends of a segment may be shifted, so each shift must stay under half its length.
    const bool fits = miter < len1 * 0.5f && miter < len2 * 0.5f;
    const Vec2 u1 = len1 > 0 ? dir1 / len1 : Vec2(0), u2 = len2 > 0 ? dir2 / len2 : Vec2(0);
    // Left turns have the +normal side (vertices 1 and 2) inside the corner.
    const bool left = u1.x * u2.y - u1.y * u2.x > 0;
    // With thickness 2, a right-angle left turn from +x to +y at the origin has miter 1: both
    // inside vertices land on (-1, 1) and both outside ones on (1, -1).
    if (fits && theta > MIN_MITER_JOIN) {
        // The inside outlines draw back and the outside ones reach on until they meet.
        MoveBy(first.vertices[left ? 2 : 3], -u1 * miter);
        MoveBy(first.vertices[left ? 3 : 2], u1 * miter);
        MoveBy(second.vertices[left ? 1 : 0], u2 * miter);
        MoveBy(second.vertices[left ? 0 : 1], -u2 * miter);
        return;
    }
    if (fits && theta > MIN_BEVEL_NICE_JOIN) {
        MoveBy(first.vertices[left ? 2 : 3], -u1 * miter);
        MoveBy(second.vertices[left ? 1 : 0], u2 * miter);
    }
    // Without a mitre, this quad bridges the end edge of the first segment and the start edge of
    // the second.
    mesh.AddQuad(first.vertices[2], first.vertices[3], second.vertices[0], second.vertices[1]);
}

void UIGrid::PopulateMesh(sf::UiMeshBuilder& mesh) {
    BuildPoints();
    const sf::UiRectF r = rect();
    const Vec2 size(r.width, r.height);
    const Vec2 pivot = uiRect() ? uiRect()->pivot() : Vec2(0.5f);
    m_Segments.clear();
    const std::size_t n = m_PointsToDraw.size();
    // Moves the origin to the pivot: at width 200 and pivot 0.5, x runs from -100 to 100.
    auto scaled = [&](std::size_t i) { return m_PointsToDraw[i] * size - size * pivot; };
    for (std::size_t i = 1; i < n; ++i) {
        const Vec2 start = scaled(i - 1), end = scaled(i);
        if (i == 1) {
            const Vec2 cap = UnitOr0(end - start) * (thickness * 0.5f);
            m_Segments.push_back(MakeSegment(start - cap, start, Line_SegmentType::Start));
        }
        m_Segments.push_back(MakeSegment(start, end, Line_SegmentType::Middle));
        if (i == n - 1) {
            const Vec2 cap = UnitOr0(end - start) * (thickness * 0.5f);
            m_Segments.push_back(MakeSegment(end, end + cap, Line_SegmentType::End));
        }
    }
    // Has to finish before any segment quad is added, because a middle segment is adjusted by the
    // joins at both its ends.
    for (std::size_t i = 0; i + 1 < m_Segments.size(); ++i) Join(m_Segments[i], m_Segments[i + 1], mesh);
    for (const Segment& s : m_Segments) mesh.AddQuad(s.vertices[0], s.vertices[1], s.vertices[2], s.vertices[3]);

    // Over the limit the whole mesh is dropped, so no partial grid appears.
    if (mesh.vertexCount() > kMaxVertices) {
        sf::Log::Error("Max Verticies size is 64000, current mesh vertcies count is [" +
                       std::to_string(mesh.vertexCount()) + "] - Cannot Draw");
        mesh.Clear();
    }
}

}  // namespace game
