/*
 * Registers with the world's Renderer while enabled and turns a mesh, its materials and instances
 * into draw commands. PrepareFrame() caches the world matrices and box once per frame, and
 * CollectDraws() then reads that cache for each view, so it must run after it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {

void MeshRenderer::OnEnabled() { world().System<Renderer>().AddSource(this); }
void MeshRenderer::OnDisabled() { world().System<Renderer>().RemoveSource(this); }

int MeshRenderer::renderLayer() const { return object().layer(); }

void MeshRenderer::SetMaterial(MaterialPtr m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
}

Material& MeshRenderer::OwnMaterial() {
    // Each call clones again, so keep the returned reference for repeated changes instead of
    // calling every time.
    if (materials.empty()) materials.push_back(Material::Create("Lit"));
    else materials.front() = materials.front()->Clone();
    return *materials.front();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), Vec3(0)};
    const Mat4 model = transform().localToWorldMatrix();
    if (instances.empty()) return TransformBounds(mesh->bounds(), model);
    // Starts from the first instance's box, since a default one would pull the origin into the
    // result.
    Bounds all = TransformBounds(mesh->bounds(), model * instances.front());
    for (const Mat4& m : instances) {
        Bounds b = TransformBounds(mesh->bounds(), model * m);
        all.Encapsulate(b.min());
        all.Encapsulate(b.max());
    }
    return all;
}

void MeshRenderer::PrepareFrame() {
    if (!mesh) return;
    m_Model = transform().localToWorldMatrix();
    m_WorldInstances.resize(instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) m_WorldInstances[i] = m_Model * instances[i];
    m_WorldBounds = worldBounds();
}

void MeshRenderer::CollectDraws(const RenderView& view, DrawList& out) {
    if (!mesh || materials.empty()) return;
    if (!view.frustum.Intersects(m_WorldBounds)) return;
    const int count = mesh->subMeshCount();
    for (int i = 0; i < count; ++i) {
        // Clamps to the last material: three sub-meshes with two materials use 0, 1, 1.
        const Material* m = materials[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(materials.size()) - 1))].get();
        if (!m) continue;
        if (m_WorldInstances.empty()) out.Add(*mesh, *m, m_Model, i);
        else out.AddInstanced(*mesh, *m, m_WorldInstances.data(), static_cast<std::uint32_t>(m_WorldInstances.size()), i);
    }
}

}  // namespace sf
