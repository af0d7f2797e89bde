// ParticleEffect: the camera-facing quads the renderer draws.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"

namespace sf {

void ParticleEffect::BuildGeometry(const FxView& view, MeshData& out) {
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.colors.clear();
    out.indices.clear();
    AppendGeometry(view, out);
}

void ParticleEffect::AppendGeometry(const FxView& view, MeshData& out) {
    const std::size_t n = m_Particles.size();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.0f);

    m_Order.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_Order[i] = static_cast<std::uint32_t>(i);
    if (renderer.blend == FxBlend::Alpha) {
        // Blended, not added: the far ones must be drawn first.
        m_Depth.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 p = local ? math::TransformPoint(toWorld, m_Particles[i].position) : m_Particles[i].position;
            m_Depth[i] = glm::dot(p - view.position, view.forward);
        }
        std::sort(m_Order.begin(), m_Order.end(), [this](std::uint32_t a, std::uint32_t b) { return m_Depth[a] > m_Depth[b]; });
    }

    // Room for the most particles there can be, so a buffer kept by the caller stops growing
    // after the first frame instead of at every new high of the live count.
    const std::size_t room = std::max(n, static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    out.positions.reserve(out.positions.size() + room * 4);
    out.uvs.reserve(out.uvs.size() + room * 4);
    out.colors.reserve(out.colors.size() + room * 4);
    out.indices.reserve(out.indices.size() + room * 6);

    for (std::uint32_t i : m_Order) {
        const Particle& p = m_Particles[i];
        Vec3 center = local ? math::TransformPoint(toWorld, p.position) : p.position;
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

        const auto base = static_cast<std::uint32_t>(out.positions.size());
        out.positions.push_back(center - right - up);
        out.positions.push_back(center - right + up);
        out.positions.push_back(center + right + up);
        out.positions.push_back(center + right - up);
        out.uvs.push_back({0, 1});
        out.uvs.push_back({0, 0});
        out.uvs.push_back({1, 0});
        out.uvs.push_back({1, 1});
        const Color color = p.color * renderer.tintColor;
        for (int k = 0; k < 4; ++k) out.colors.push_back(color);
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + k);
    }
}

}  // namespace sf
