// Triangles of a mesh, for static scenery (runways, carriers, buildings). Concave, so it
// never joins a body's compound: under a body it rides along as an unpushable obstacle.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/MeshData.h"

namespace sf {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshData>& mesh() const { return m_Mesh; }
    // The mesh is shared, not copied; it must not change while the collider uses it.
    void SetMesh(std::shared_ptr<const MeshData> mesh);

protected:
    BuiltShape BuildShape(const Vec3& scale) const override;
    bool StandsAlone() const override { return true; }

private:
    std::shared_ptr<const MeshData> m_Mesh;
};

}  // namespace sf
