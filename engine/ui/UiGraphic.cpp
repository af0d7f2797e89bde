#include "engine/ui/UiGraphic.h"

namespace sf {

namespace {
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
        m_MeshDirty = false;
        m_Mesh.Clear();
        PopulateMesh(m_Mesh);
        m_MeshVersion = ++g_MeshVersions;
    }
    return m_Mesh;
}

void UiGraphic::PopulateMesh(UiMeshBuilder& mesh) { mesh.AddRect(rect(), color()); }

void UiGraphic::OnCreated() { EnsureUiRect(object()); }

UiRect& EnsureUiRect(SceneObject& object) {
    if (UiRect* r = object.GetComponent<UiRect>()) return *r;
    UiRect* r = object.AddComponent<UiRect>();
    r->Apply(false);
    return *r;
}

}  // namespace sf
