/*
 * Draws the wheel's face as one mesh of flat coloured triangles, sized from the element's
 * rectangle when the mesh is filled. The gold rim goes in first, then the coloured sectors, then
 * two discs for the hub, so that the hub lies over the sectors' inner tips. The angles pass
 * through Direction, which keeps the sectors, and the prizes WheelPanel places with it, in step
 * with the wheel's own rotation.
 */
#include "content/menu/WheelFace.h"

#include <algorithm>
#include <cstdint>

#include "content/ui/PanelStyle.h"

namespace content::menu {
namespace {

constexpr int kArcSteps = 6;  // per sector: round enough at the size the wheel is shown

// Fills a pie slice, or a whole disc from 0 to 360, with triangles that share the hub vertex and
// carry on from the previous rim vertex. With fewer than one step no triangle is added.
void Fan(sf::UiMeshBuilder& mesh, sf::Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps,
         const sf::Color& color) {
    const std::uint32_t hub = mesh.AddVertex(centre, color);
    std::uint32_t previous = mesh.AddVertex(centre + WheelFace::Direction(fromDegrees) * radius, color);
    for (int s = 1; s <= steps; ++s) {
        const float a = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(s) / static_cast<float>(steps);
        const std::uint32_t next = mesh.AddVertex(centre + WheelFace::Direction(a) * radius, color);
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
}

void Ring(sf::UiMeshBuilder& mesh, sf::Vec2 centre, float inner, float outer, int steps, const sf::Color& color) {
    for (int s = 0; s < steps; ++s) {
        const float a0 = 360.0f * static_cast<float>(s) / static_cast<float>(steps);
        const float a1 = 360.0f * static_cast<float>(s + 1) / static_cast<float>(steps);
        const sf::Vec2 d0 = WheelFace::Direction(a0), d1 = WheelFace::Direction(a1);
        const std::uint32_t i0 = mesh.AddVertex(centre + d0 * inner, color);
        const std::uint32_t o0 = mesh.AddVertex(centre + d0 * outer, color);
        const std::uint32_t o1 = mesh.AddVertex(centre + d1 * outer, color);
        const std::uint32_t i1 = mesh.AddVertex(centre + d1 * inner, color);
        mesh.AddTriangle(i0, o0, o1);
        mesh.AddTriangle(o1, i1, i0);
    }
}

}  // namespace

sf::Color WheelFace::SectorColor(int i) {
    static const sf::Color kColors[] = {
        {0.72f, 0.16f, 0.20f, 1},  // red
        {0.14f, 0.32f, 0.68f, 1},  // blue
        {0.12f, 0.50f, 0.30f, 1},  // green
        {0.46f, 0.22f, 0.62f, 1},  // purple
    };
    // The second modulo keeps a negative index in range: -1 gives -1, then 3, purple.
    return kColors[((i % 4) + 4) % 4];
}

sf::Vec2 WheelFace::Direction(float degrees) {
    // The same rotation the wheel turns by, so the sectors and the turn agree whichever way it
    // reads on screen.
    const sf::Vec3 d = sf::math::Euler({0, 0, degrees}) * sf::Vec3(0, 1, 0);
    return {d.x, d.y};
}

void WheelFace::PopulateMesh(sf::UiMeshBuilder& mesh) {
    const sf::UiRectF r = rect();
    const sf::Vec2 centre = r.center();
    const float radius = 0.5f * std::min(r.width, r.height);
    const float half = 180.0f / SECTOR_COUNT;
    Ring(mesh, centre, radius * 0.93f, radius, SECTOR_COUNT * kArcSteps, panel::kGold);
    for (int i = 0; i < SECTOR_COUNT; ++i) {
        // Half is 15 degrees, so sector 0 is centred on 30 and spans 15 to 45, while sector 11 is
        // centred on 360, the top.
        const float middle = 360.0f * static_cast<float>(i + 1) / SECTOR_COUNT;
        Fan(mesh, centre, radius * 0.93f, middle - half, middle + half, kArcSteps, SectorColor(i));
    }
    Fan(mesh, centre, radius * 0.17f, 0, 360, 24, panel::kGold);
    Fan(mesh, centre, radius * 0.13f, 0, 360, 24, panel::kCard);
}

}  // namespace content::menu
