/*
 * Turns a shared triangle mesh into a Bullet triangle shape with its own search tree. The shape
 * reads the mesh's arrays in place, so the data behind it travels with it in the BuiltShape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace sf {
namespace {

// Bullet reads the triangles in place; this keeps them and its view of them together.
struct MeshShapeData {
    // Keeps the arrays alive, because the view below holds only raw pointers into them.
    std::shared_ptr<const MeshData> mesh;
    btTriangleIndexVertexArray triangles;
};

}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    m_Mesh = std::move(mesh);
    ShapeChanged();
}

Collider::BuiltShape MeshCollider::BuildShape(const Vec3& scale) const {
    BuiltShape built;
    if (!m_Mesh || m_Mesh->triangleCount() == 0 || m_Mesh->positions.empty()) {
        Log::Warning("MeshCollider on {0} has no triangles and collides with nothing", name());
        return built;
    }
    auto data = std::make_shared<MeshShapeData>();
    data->mesh = m_Mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m_Mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Mesh->indices.data());
    // Bytes from one triangle to the next: three 4-byte indices, 12 in all.
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    part.m_numVertices = static_cast<int>(m_Mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Mesh->positions.data());
    part.m_vertexStride = static_cast<int>(sizeof(Vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->triangles.addIndexedMesh(part, PHY_INTEGER);
    // Scaled before the tree is built, so it is built once.
    data->triangles.setScaling(bullet::ToBt(scale));
    // The shape keeps this pointer to the view. Moving the shared_ptr below leaves the view at the
    // same address, so the pointer stays good as long as built.data lives.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(&data->triangles, true, true);
    built.data = std::move(data);
    return built;
}

}  // namespace sf
