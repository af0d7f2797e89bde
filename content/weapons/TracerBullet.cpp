#include "content/weapons/TracerBullet.h"

#include <memory>

#include "content/art/SpriteKit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/weapons/Bullet.h"

namespace content {
namespace {

using sf::Vec2;
using sf::Vec3;

// Three crossed quads: a round glow facing along the flight (what the chase view sees of a
// round flying away) and two long ones in the vertical and horizontal planes (what it sees
// of a round crossing). The soft dot stretched over the long ones tapers the streak.
sf::MeshData TracerMesh(float headSize, float streakWidth, float streakLength, const sf::Color& head,
                        const sf::Color& tail) {
    sf::MeshData d;
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 e, const sf::Color& colour) {
        const auto base = static_cast<std::uint32_t>(d.positions.size());
        d.positions.insert(d.positions.end(), {a, b, c, e});
        d.uvs.insert(d.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
        d.colors.insert(d.colors.end(), 4, colour);
        d.normals.insert(d.normals.end(), 4, sf::math::Up);
        d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float h = headSize * 0.5f, w = streakWidth * 0.5f;
    const float front = w, back = -streakLength;
    quad({-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}, head);
    quad({0, w, back}, {0, w, front}, {0, -w, front}, {0, -w, back}, tail);
    quad({-w, 0, back}, {w, 0, back}, {w, 0, front}, {-w, 0, front}, tail);
    return d;
}

}  // namespace

game::Bullet* BuildTracerBulletTemplate(sf::World& world, const TracerBulletSpec& spec) {
    sf::SceneObject* prefab = world.CreateTemplate("TracerBullet");
    prefab->SetLayer(layers::Bullet);

    auto* body = prefab->AddComponent<sf::RigidBody>();
    body->SetMass(0.05f);
    body->SetUseGravity(false);  // the lead marker assumes a straight flight
    body->SetDrag(0);
    body->SetAngularDrag(0);

    const sf::Color white{1, 1, 1, 1}, dimmer{0.8f, 0.8f, 0.8f, 1};
    auto mesh = std::make_shared<sf::Mesh>(TracerMesh(1.4f, 0.45f, spec.streakLength, white, dimmer), "TracerBullet");
    auto material = sf::Material::Create("Particles/Additive", "Tracer");
    material->SetColor("_TintColor", spec.color);
    material->SetMainTexture(SpriteKit::Build().softDot->texture);
    material->state.cull = sf::CullMode::Off;
    material->state.depthWrite = false;
    sf::SceneObject* tracer = world.CreateObject("Tracer", prefab);
    tracer->AddComponent<sf::MeshRenderer>(mesh, material);

    auto* bullet = prefab->AddComponent<game::Bullet>();
    bullet->speed = spec.speed;
    bullet->autoDestroyTime = spec.lifetime;
    bullet->hitDamage = spec.hitDamage;
    bullet->collisionDetectLayer = spec.hitLayers;
    for (const BulletImpactEffect& impact : spec.impactEffects) {
        if (!impact.effect) continue;
        bullet->impactEffectInfoArray.push_back({impact.effect, impact.hitMatchLayer, {}});
    }
    return bullet;
}

}  // namespace content
