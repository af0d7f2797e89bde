// ParticleEffect: the camera-facing quads the renderer draws.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"

namespace sf {

Material& ParticleEffect::OwnMaterial() {
    renderer.material = renderer.material ? renderer.material->Clone() : Material::Create("Particles/Additive");
    return *renderer.material;
}

int ParticleEffect::renderLayer() const { return object().layer(); }

Bounds ParticleEffect::worldBounds() const {
    if (m_Particles.empty()) return {transform().position(), Vec3(0)};
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.0f);
    Vec3 lo(1e30f), hi(-1e30f);
    float size = 0;
    for (const Particle& p : m_Particles) {
        const Vec3 w = local ? math::TransformPoint(toWorld, p.position) : p.position;
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        size = std::max(size, p.size);
    }
    // A stretched quad reaches back along its motion too.
    const float reach = renderer.mode == ParticleRenderMode::StretchedBillboard ? size * renderer.lengthScale : size;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3(reach)};
}

void ParticleEffect::PrepareFrame() {
    m_Meshes.Rewind();
    m_Bounds = worldBounds();
}

void ParticleEffect::CollectDraws(const RenderView& view, DrawList& out) {
    if (m_Particles.empty() || !renderer.material || !view.frustum.Intersects(m_Bounds)) return;
    const std::size_t room = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    DynamicMesh& mesh = m_Meshes.Next(room * 4, room * 6);
    // Vertices relative to the particles' middle: the renderer sorts transparent draws by
    // their matrix's position, and small numbers keep their precision far from the origin.
    const Vec3 origin = m_Bounds.center;
    BuildGeometry(FxView::From(view), mesh, origin);
    out.AddDynamic(mesh, *renderer.material, math::TRS(origin, math::Identity, Vec3(1)));
}

void ParticleEffect::BuildGeometry(const FxView& view, DynamicMesh& out, const Vec3& origin) {
    const std::size_t n = m_Particles.size();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.0f);

    m_Order.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_Order[i] = static_cast<std::uint32_t>(i);
    if (renderer.material && renderer.material->state.blend == BlendMode::Alpha) {
        // Blended, not added: the far ones must be drawn first.
        m_Depth.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 p = local ? math::TransformPoint(toWorld, m_Particles[i].position) : m_Particles[i].position;
            m_Depth[i] = glm::dot(p - view.position, view.forward);
        }
        std::sort(m_Order.begin(), m_Order.end(), [this](std::uint32_t a, std::uint32_t b) { return m_Depth[a] > m_Depth[b]; });
    }

    for (std::uint32_t i : m_Order) {
        const Particle& p = m_Particles[i];
        Vec3 center = (local ? math::TransformPoint(toWorld, p.position) : p.position) - origin;
        Vec3 right, up;  // half extents of the quad along its two sides
        bool stretched = false;
        if (renderer.mode == ParticleRenderMode::StretchedBillboard) {
            const Vec3 v = local ? math::TransformDirection(toWorld, p.velocity) : p.velocity;
            const Vec3 along = math::ProjectOnPlane(v, view.forward);
            const float len = glm::length(along);
            if (len > 1e-4f) {
                // The quad runs from the particle back along its motion, as a streak does.
                const Vec3 dir = along / len;
                const float length = p.size * renderer.lengthScale + glm::length(v) * renderer.velocityScale;
                up = dir * (length * 0.5f);
                right = math::Normalized(glm::cross(dir, view.forward)) * (p.size * 0.5f);
                center -= up;
                stretched = true;
            }
        }
        if (!stretched) {
            const float a = p.rotation * math::Deg2Rad, c = std::cos(a), s = std::sin(a), h = p.size * 0.5f;
            right = (view.right * c + view.up * s) * h;
            up = (view.up * c - view.right * s) * h;
        }
        // Top-left, top-right, bottom-right, bottom-left: clockwise seen from the camera.
        out.AddQuad(center - right + up, center + right + up, center + right - up, center - right - up, p.color);
    }
}

}  // namespace sf
