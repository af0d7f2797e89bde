// A canvas's draw list in the renderer's terms: one dynamic mesh and one "UI" material per
// draw command, remade only when the draw list changed. Materials are kept per texture and
// blend, so a steady HUD reuses them frame after frame, and a changing one takes nothing
// from the heap once it has shown its largest element.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiDrawList.h"

namespace sf {

class UiCanvasMeshes {
public:
    UiCanvasMeshes() = default;
    // A copy (an instantiated canvas) starts empty and builds its own.
    UiCanvasMeshes(const UiCanvasMeshes&) {}
    UiCanvasMeshes& operator=(const UiCanvasMeshes&) { return *this; }

    // `depthTest`: world-space canvases are hidden behind nearer scenery.
    void Update(const UiDrawList& list, bool depthTest);
    // Adds one draw per command, in order, placed by `model`.
    void Collect(DrawList& out, const Mat4& model) const;

    std::size_t drawCount() const { return m_Used; }
    const DynamicMesh& mesh(std::size_t i) const { return m_Parts[i]->mesh; }
    const Material& material(std::size_t i) const { return *m_Parts[i]->material; }

private:
    struct Part {
        DynamicMesh mesh;
        MaterialPtr material;
    };
    struct Slot {
        TexturePtr texture;
        UiBlend blend = UiBlend::Alpha;
        bool depthTest = false;
        MaterialPtr material;
        bool used = false;
    };
    const MaterialPtr& MaterialFor(const TexturePtr& texture, UiBlend blend, bool depthTest);

    static constexpr std::size_t kSpareMaterials = 4;
    static constexpr std::size_t kMinRoom = 256;  // vertices a part holds at the least

    std::vector<std::unique_ptr<Part>> m_Parts;
    std::size_t m_Used = 0;
    std::vector<Slot> m_Materials;
    std::vector<MaterialPtr> m_Spare;  // of textures gone from the list, for the next to come
    std::size_t m_RoomVertices = 0, m_RoomIndices = 0;
    std::uint64_t m_Version = 0;
    bool m_DepthTest = false;
};

}  // namespace sf
