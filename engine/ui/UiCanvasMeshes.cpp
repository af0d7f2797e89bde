#include "engine/ui/UiCanvasMeshes.h"

namespace sf {

const MaterialPtr& UiCanvasMeshes::MaterialFor(const TexturePtr& texture, UiBlend blend, bool depthTest) {
    for (Slot& s : m_Materials) {
        if (s.texture == texture && s.blend == blend && s.depthTest == depthTest) {
            s.used = true;
            return s.material;
        }
    }
    Slot s;
    s.texture = texture;
    s.blend = blend;
    s.depthTest = depthTest;
    s.used = true;
    s.material = Material::Create("UI", "ui");
    s.material->SetMainTexture(texture);
    if (blend == UiBlend::Additive) s.material->state.blend = BlendMode::Additive;
    s.material->state.depthTest = depthTest;
    s.material->state.depthWrite = false;
    m_Materials.push_back(std::move(s));
    return m_Materials.back().material;
}

void UiCanvasMeshes::Update(const UiDrawList& list, bool depthTest) {
    if (list.version == m_Version && depthTest == m_DepthTest) return;
    m_Version = list.version;
    m_DepthTest = depthTest;
    for (Slot& s : m_Materials) s.used = false;
    m_Used = 0;
    for (const UiDrawCommand& cmd : list.commands) {
        if (m_Used == m_Parts.size()) m_Parts.push_back(std::make_unique<Part>());
        Part& part = *m_Parts[m_Used++];
        part.material = MaterialFor(cmd.texture, cmd.blend, depthTest);
        DynamicMesh& mesh = part.mesh;
        mesh.Clear();
        for (std::uint32_t i = 0; i < cmd.vertexCount; ++i) {
            const UiVertex& v = list.vertices[cmd.firstVertex + i];
            mesh.vertices.push_back({v.position, v.uv, v.color.ToColor()});
        }
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) mesh.indices.push_back(list.indices[cmd.firstIndex + i] - cmd.firstVertex);
        mesh.MarkChanged();
    }
    // Textures no command uses any more are let go.
    for (std::size_t i = m_Used; i < m_Parts.size(); ++i) {
        m_Parts[i]->material.reset();
        m_Parts[i]->mesh.Clear();
    }
    std::erase_if(m_Materials, [](const Slot& s) { return !s.used; });
}

void UiCanvasMeshes::Collect(DrawList& out, const Mat4& model) const {
    for (std::size_t i = 0; i < m_Used; ++i) out.AddDynamic(m_Parts[i]->mesh, *m_Parts[i]->material, model, static_cast<int>(i));
}

}  // namespace sf
