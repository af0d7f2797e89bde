/*
 * Keeps one cached mesh per graphic and rebuilds it only on demand. Setters just mark it dirty;
 * mesh() compares that mark, the rectangle and the pixel scale with the last build and calls the
 * virtual PopulateMesh if one differs. PrepareMesh and RefitMesh run the same build early for its
 * storage alone, then empty the mesh and leave it dirty.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sf {

namespace {
// Shared by all graphics, so no two builds get the same version; 0 is left for a mesh never built.
std::uint64_t g_MeshVersions = 0;
}

void UiGraphic::SetColor(const Color& c) {
    if (c == m_Color) return;
    m_Color = c;
    SetDirty();
}

void UiGraphic::SetBlend(UiBlend b) {
    if (b == m_Blend) return;
    m_Blend = b;
    SetDirty();
}

UiRectF UiGraphic::rect() const {
    const UiRect* r = uiRect();
    return r ? r->rect() : UiRectF{};
}

const UiMeshBuilder& UiGraphic::mesh(float pixelScale, const UiRectF& r) {
    if (m_MeshDirty || !(r == m_MeshRect) || pixelScale != m_PixelScale) {
        m_MeshRect = r;
        m_PixelScale = pixelScale;
        // Cleared before the build, so a SetDirty() made inside PopulateMesh still counts for the
        // next call.
        m_MeshDirty = false;
        m_Mesh.Clear();
        PopulateMesh(m_Mesh);
        m_MeshVersion = ++g_MeshVersions;
    }
    return m_Mesh;
}

void UiGraphic::PopulateMesh(UiMeshBuilder& mesh) { mesh.AddRect(rect(), color()); }

void UiGraphic::PrepareMesh(float pixelScale) {
    if (m_Mesh.vertices().capacity() > 0) return;
    const float drawnAt = m_PixelScale;
    // Overrides read pixelScale() while building, so the coming scale is lent to them and the
    // drawn one put back afterwards.
    m_PixelScale = pixelScale;
    ReserveMesh(m_Mesh);
    m_PixelScale = drawnAt;
    m_Mesh.Clear();
    m_MeshDirty = true;
}

void UiGraphic::RefitMesh() {
    if (m_Mesh.vertices().capacity() == 0) return;
    m_Mesh.Clear();
    ReserveMesh(m_Mesh);
    m_Mesh.Clear();
    m_MeshDirty = true;
}

void UiGraphic::ReserveMesh(UiMeshBuilder& mesh) {
    constexpr std::size_t kSpareQuads = 4;
    PopulateMesh(mesh);
    // A picture of one quad, 4 vertices and 6 indices, asks for room for 20 and 30.
    mesh.Reserve(mesh.vertexCount() + kSpareQuads * 4, mesh.indexCount() + kSpareQuads * 6);
}

void UiGraphic::OnCreated() {
    EnsureUiRect(object());
    PrepareMesh();
}

UiRect& EnsureUiRect(SceneObject& object) {
    if (UiRect* r = object.GetComponent<UiRect>()) return *r;
    UiRect* r = object.AddComponent<UiRect>();
    r->Apply(false);
    return *r;
}

std::size_t PrepareGraphics(SceneObject& root, float pixelScale) {
    std::size_t graphics = 0;
    for (const auto& c : root.components()) {
        if (auto* g = dynamic_cast<UiGraphic*>(c.get())) {
            // A graphic that already has storage returns at once but is still counted.
            g->PrepareMesh(pixelScale);
            ++graphics;
        }
    }
    const Transform& t = root.transform();
    for (std::size_t i = 0; i < t.children().size(); ++i) graphics += PrepareGraphics(t.children()[i]->object(), pixelScale);
    return graphics;
}

}  // namespace sf
