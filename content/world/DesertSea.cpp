#include "content/world/DesertSea.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/world/DesertShaping.h"
#include "content/world/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/Constants.h"

namespace content {
namespace {

// The sheet reaches this far west of the field, so that the view out to sea is water to the
// fog, not the field's edge.
float SeaReach(const DesertLayout& spec) { return spec.size; }

}  // namespace

sf::MeshData BuildSeaMesh(const DesertLayout& spec, int segments) {
    segments = std::max(segments, 1);
    const float west = -SeaReach(spec), y = spec.seaLevel;
    const float step = spec.size / static_cast<float>(segments);
    sf::MeshData d;
    for (int i = 0; i <= segments; ++i) {
        const float z = static_cast<float>(i) * step;
        // The east edge at each row lies past the shoreline anywhere between this row's
        // neighbours, so the straight edge between two rows never cuts inside the coast.
        float shore = CoastLineX(spec, z);
        for (float s = std::max(0.0f, z - step); s <= std::min(spec.size, z + step); s += 10) shore = std::max(shore, CoastLineX(spec, s));
        const float shallows = CoastLineX(spec, z) - kSeaShallows;
        d.positions.insert(d.positions.end(), {{west, y, z}, {std::min(shallows, shore), y, z}, {shore + kSeaUnderBeach, y, z}});
        d.colors.insert(d.colors.end(), {kDeepSea, kDeepSea, kShallowSea});
    }
    d.normals.assign(d.positions.size(), sf::math::Up);
    d.uvs.assign(d.positions.size(), sf::Vec2(0));
    for (int i = 0; i < segments; ++i) {
        for (std::uint32_t c = 0; c < 2; ++c) {
            const auto a = static_cast<std::uint32_t>(i * 3) + c, b = a + 3;
            // Clockwise seen from above: x right, z up the page.
            d.indices.insert(d.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return d;
}

sf::SceneObject* AddSea(sf::World& world, const DesertLayout& spec) {
    sf::SceneObject* sea = world.CreateObject("Sea");
    sea->SetLayer(layers::Terrain);
    auto material = sf::Material::Create("Lit", "Sea");
    material->state.queue = 1990;  // before the ground, which then fails the depth test under it
    sea->AddComponent<sf::MeshRenderer>(std::make_shared<sf::Mesh>(BuildSeaMesh(spec), "sea"), std::move(material));
    if (spec.collide) {
        sea->SetTag(std::string(game::Constants::Terrain));
        const float west = -SeaReach(spec), east = spec.coastX + std::fabs(spec.coastMeander) + kSeaUnderBeach;
        constexpr float kThickness = 4;
        auto* slab = sea->AddComponent<sf::BoxCollider>();
        slab->SetSize({east - west, kThickness, spec.size});
        slab->SetCenter({0.5f * (west + east), spec.seaLevel - kThickness * 0.5f, spec.size * 0.5f});
    }
    return sea;
}

}  // namespace content
