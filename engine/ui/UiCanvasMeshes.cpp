#include "engine/ui/UiCanvasMeshes.h"

#include <algorithm>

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
    // A texture that comes back (a warning that blinks, a marker in and out of view) takes
    // a material set aside when it went, rather than a new one from the heap.
    if (!m_Spare.empty()) {
        s.material = std::move(m_Spare.back());
        m_Spare.pop_back();
    } else {
        s.material = Material::Create("UI", "ui");
    }
    s.material->SetMainTexture(texture);
    s.material->state.blend = blend == UiBlend::Additive ? BlendMode::Additive : BlendMode::Alpha;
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
    // Every part keeps room for the largest command seen yet: HUD elements come and go and
    // shift which part draws what, and a part handed a bigger one than it ever held would
    // grow mid-battle. A draw list of more commands than ever before, or a bigger one, makes
    // room once, for good.
    // The room doubles what is asked, so that an element a little bigger than the last does
    // not grow every part again; the first update also sets aside a few materials and slots.
    if (m_Materials.capacity() == 0) {
        m_Materials.reserve(kSpareMaterials * 2);
        m_Spare.reserve(kSpareMaterials * 2);
        for (std::size_t i = 0; i < kSpareMaterials; ++i) m_Spare.push_back(Material::Create("UI", "ui"));
    }
    for (const UiDrawCommand& cmd : list.commands) {
        if (cmd.vertexCount > m_RoomVertices) m_RoomVertices = std::max<std::size_t>(kMinRoom, cmd.vertexCount * 2);
        if (cmd.indexCount > m_RoomIndices) m_RoomIndices = std::max<std::size_t>(kMinRoom * 3 / 2, cmd.indexCount * 2);
    }
    if (m_Parts.capacity() < list.commands.size()) m_Parts.reserve(list.commands.size() * 2);
    for (const UiDrawCommand& cmd : list.commands) {
        if (m_Used == m_Parts.size()) m_Parts.push_back(std::make_unique<Part>());
        Part& part = *m_Parts[m_Used++];
        part.material = MaterialFor(cmd.texture, cmd.blend, depthTest);
        DynamicMesh& mesh = part.mesh;
        mesh.Clear();
        if (mesh.vertices.capacity() < m_RoomVertices) mesh.vertices.reserve(m_RoomVertices);
        if (mesh.indices.capacity() < m_RoomIndices) mesh.indices.reserve(m_RoomIndices);
        for (std::uint32_t i = 0; i < cmd.vertexCount; ++i) {
            const UiVertex& v = list.vertices[cmd.firstVertex + i];
            mesh.vertices.push_back({v.position, v.uv, v.color.ToColor()});
        }
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) mesh.indices.push_back(list.indices[cmd.firstIndex + i] - cmd.firstVertex);
        mesh.MarkChanged();
    }
    // Textures no command uses any more are let go; their materials wait for the next.
    for (std::size_t i = m_Used; i < m_Parts.size(); ++i) {
        m_Parts[i]->material.reset();
        m_Parts[i]->mesh.Clear();
    }
    for (Slot& s : m_Materials) {
        if (s.used) continue;
        s.material->SetMainTexture(nullptr);
        m_Spare.push_back(std::move(s.material));
    }
    std::erase_if(m_Materials, [](const Slot& s) { return !s.used; });
}

void UiCanvasMeshes::Collect(DrawList& out, const Mat4& model) const {
    for (std::size_t i = 0; i < m_Used; ++i) out.AddDynamic(m_Parts[i]->mesh, *m_Parts[i]->material, model, static_cast<int>(i));
}

}  // namespace sf
