// The camera-facing meshes an effect builds in one frame, one for each camera that draws it:
// a draw list holds on to its mesh until the frame is drawn, so a second camera cannot
// rebuild the first one's. Meshes are kept from frame to frame and reused, so once every
// camera has been seen nothing is allocated. A copy starts with none.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace sf {

class FxViewMeshes {
public:
    FxViewMeshes() = default;
    FxViewMeshes(const FxViewMeshes&) {}
    FxViewMeshes& operator=(const FxViewMeshes&) { return *this; }

    // Call once a frame, before the first camera.
    void Rewind() { m_Used = 0; }
    // An emptied mesh for the next camera, with room for the given sizes.
    DynamicMesh& Next(std::size_t vertices, std::size_t indices) {
        if (m_Used == m_Meshes.size()) m_Meshes.push_back(std::make_unique<DynamicMesh>());
        DynamicMesh& m = *m_Meshes[m_Used++];
        m.Clear();
        if (m.vertices.capacity() < vertices) m.vertices.reserve(vertices);
        if (m.indices.capacity() < indices) m.indices.reserve(indices);
        return m;
    }

    // Makes the first camera's mesh now, with that room: an effect made while the scene loads
    // (a pooled explosion) then draws its first frame mid-battle without allocating.
    void Prepare(std::size_t vertices, std::size_t indices) {
        if (!m_Meshes.empty()) return;
        m_Meshes.push_back(std::make_unique<DynamicMesh>());
        m_Meshes.back()->vertices.reserve(vertices);
        m_Meshes.back()->indices.reserve(indices);
    }

private:
    std::vector<std::unique_ptr<DynamicMesh>> m_Meshes;
    std::size_t m_Used = 0;
};

}  // namespace sf
