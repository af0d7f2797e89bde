// Something a canvas draws: a colour, an optional texture and a mesh in the element's own
// space. The canvas asks for the mesh again only after SetDirty() or when the rectangle
// changes; subclasses call SetDirty() from every setter that changes the picture.
//
// Game code draws lines, rings and sweeps by deriving from UiGraphic and overriding
// PopulateMesh. Without a texture the mesh is drawn in flat vertex colours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/ui/UiBehaviour.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiRect.h"

namespace sf {

class UiGraphic : public UiBehaviour {
public:
    UiGraphic() : UiBehaviour(Kind::Graphic) {}

    const Color& color() const { return m_Color; }
    void SetColor(const Color& c);
    UiBlend blend() const { return m_Blend; }
    void SetBlend(UiBlend b);

    // Whether pointers can hit this graphic.
    bool raycastTarget = true;

    // Multiplies the colour without touching it: buttons tint their picture through it.
    const Color& tint() const { return m_Tint; }
    void SetTint(const Color& c) { m_Tint = c; }

    virtual TexturePtr texture() const { return nullptr; }
    void SetDirty() { m_MeshDirty = true; }

    UiRect* uiRect() const { return GetComponent<UiRect>(); }
    UiRectF rect() const;

    // The mesh as last built, building it first if it is out of date.
    const UiMeshBuilder& mesh(float pixelScale = 1.0f) { return mesh(pixelScale, rect()); }
    // The same with the rectangle already known (the canvas's walk knows it).
    const UiMeshBuilder& mesh(float pixelScale, const UiRectF& rect);
    // The mesh as last built, whether or not it is up to date.
    const UiMeshBuilder& builtMesh() const { return m_Mesh; }
    // Gives the mesh its storage now (the graphic is created, or its canvas starts with it
    // hidden): a panel first shown, or a marker first handed out by its pool, in the middle
    // of a battle then builds its mesh in place. The first draw builds it again for real.
    void PrepareMesh(float pixelScale = 1.0f);
    std::uint64_t meshVersion() const { return m_MeshVersion; }

protected:
    // Fills `mesh` (already cleared) in the element's own space. The default draws the
    // rectangle in the graphic's colour.
    virtual void PopulateMesh(UiMeshBuilder& mesh);
    // Makes room in `mesh` for what the graphic may come to draw; the default builds it once
    // for the present rectangle, with room to spare for a few more quads.
    virtual void ReserveMesh(UiMeshBuilder& mesh);
    // How many screen pixels one UI unit covers where the canvas draws (texts pick their
    // glyph pictures by it).
    float pixelScale() const { return m_PixelScale; }
    // After a change that alters how much the graphic draws (an image given its sprite or its
    // type after it was created): widens storage already given to fit, so the first frame that
    // shows the change grows nothing. Storage not yet given is left to PrepareMesh.
    void RefitMesh();
    // Adds the rectangle when the object has none; overrides call it first.
    void OnCreated() override;

private:
    UiMeshBuilder m_Mesh;
    Color m_Color{1, 1, 1, 1};
    Color m_Tint{1, 1, 1, 1};
    UiBlend m_Blend = UiBlend::Alpha;
    bool m_MeshDirty = true;
    UiRectF m_MeshRect;
    float m_PixelScale = 1.0f;
    std::uint64_t m_MeshVersion = 0;
};

// The rectangle component of an object, added when it has none.
UiRect& EnsureUiRect(SceneObject& object);
// PrepareMesh on every graphic in the object's tree, hidden ones included; how many there are.
std::size_t PrepareGraphics(SceneObject& root, float pixelScale = 1.0f);

}  // namespace sf
