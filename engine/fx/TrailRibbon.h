// A ribbon left behind a moving transform (missile smoke, wing-tip vapour): a point is laid
// each time the transform has moved minVertexDistance from the last one, every point lives
// `time` seconds, and width and colour follow each point's age. The ribbon turns about its
// own line to face the camera. It draws itself with its material ("Particles/Additive" unless
// set) for every camera that sees its layer. The point buffer is sized once; a warm trail
// allocates nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/fx/FxView.h"
#include "engine/fx/FxViewMeshes.h"
#include "engine/fx/Gradient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sf {

class TrailRibbon : public Component, public RenderSource {
public:
    float time = 5;                  // seconds each point lives
    float minVertexDistance = 0.1f;  // metres between laid points
    float widthMultiplier = 1;
    Curve widthOverLife = Curve::Constant(1);  // over age / time
    Gradient colorOverLife;                    // over age / time
    bool emitting = true;
    int maxPoints = 256;  // the oldest points give way beyond this

    // Shared by copies; OwnMaterial() before changing it for one trail.
    MaterialPtr material = Material::Create("Particles/Additive");

    struct Point {
        Vec3 position{0};
        float birth = 0;  // on the trail's clock
    };

    // Removes every point; the trail starts again from where the transform is.
    void Clear();
    // Laid points, oldest first (the moving head is not among them).
    int pointCount() const { return m_Count; }
    const Point& GetPoint(int i) const { return m_Points[(m_First + i) % m_Points.size()]; }
    float GetAge(int i) const { return m_Clock - GetPoint(i).birth; }

    Material& OwnMaterial();

    // Two vertices a point (oldest to newest, then the head at the transform while
    // emitting), two triangles clockwise toward the camera a segment, appended to `out`
    // relative to `origin`.
    void BuildGeometry(const FxView& view, DynamicMesh& out, const Vec3& origin = Vec3(0)) const;

    int renderLayer() const override;
    void PrepareFrame() override;
    void CollectDraws(const RenderView& view, DrawList& out) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    void Reserve();
    void Push(const Vec3& p);

    std::vector<Point> m_Points;  // ring buffer of maxPoints
    int m_First = 0;
    int m_Count = 0;
    float m_Clock = 0;
    Vec3 m_LastLaid{0};
    FxViewMeshes m_Meshes;
    Bounds m_Bounds;
    bool m_HasLastLaid = false;
};

}  // namespace sf
