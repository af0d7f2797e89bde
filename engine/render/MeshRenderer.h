// Draws a mesh with its object's transform: sub-mesh i with materials[i] (the last material
// for the rest). With `instances` set, draws one copy per matrix (relative to the object)
// in a single instanced draw. Culled by its bounds against each camera's view.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sf {

class MeshRenderer : public Component, public RenderSource {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), materials{std::move(material)} {}
    MeshRenderer(const MeshRenderer& other) : Component(other), RenderSource(), mesh(other.mesh), materials(other.materials), instances(other.instances) {}

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    std::vector<Mat4> instances;

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(MaterialPtr m);
    // Gives this renderer its own copy of its first material and returns it, so changing it
    // leaves other objects alone.
    Material& OwnMaterial();

    Bounds worldBounds() const;

    int renderLayer() const override;
    void PrepareFrame() override;
    void CollectDraws(const RenderView& view, DrawList& out) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Mat4> m_WorldInstances;
    Mat4 m_Model{1};
    Bounds m_WorldBounds;
};

}  // namespace sf
