// A sprite (or a flat colour) in the element's rectangle: stretched, nine-sliced by the
// sprite's borders, or filled part-way (a bar from one side, or a clock sweep around the
// centre) by a fill amount.
#pragma once

#include "engine/ui/UiGraphic.h"

namespace sf {

enum class UiImageType { Simple, Sliced, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class UiFillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class UiRadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class UiImage : public UiGraphic {
public:
    const SpritePtr& sprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite);
    // Widens the mesh storage to fit drawing `sprite` too, keeping the sprite it has: for a
    // pooled marker that will be handed one of several sprites in the battle.
    void PrepareForSprite(const SpritePtr& sprite);
    UiImageType type() const { return m_Type; }
    void SetType(UiImageType type);
    UiFillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(UiFillMethod method);
    // 0 or 1 for bars (left/right, bottom/top); 0-3 for the sweep (bottom, right, top, left).
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    void SetFillOrigin(UiFillOrigin origin) { SetFillOrigin(static_cast<int>(origin)); }
    void SetFillOrigin(UiRadialOrigin origin) { SetFillOrigin(static_cast<int>(origin)); }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // clamped to [0, 1]
    bool fillClockwise() const { return m_Clockwise; }
    void SetFillClockwise(bool clockwise);
    // Keep the sprite's proportions inside the rectangle (simple and filled images).
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool keep);
    // Draw the middle of a sliced image.
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill);
    // UI units per sprite pixel of a sliced image's borders.
    float borderScale() const { return m_BorderScale; }
    void SetBorderScale(float scale);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    TexturePtr texture() const override { return m_Sprite ? m_Sprite->texture : nullptr; }

protected:
    void PopulateMesh(UiMeshBuilder& mesh) override;

private:
    UiRectF DrawRect() const;
    void Simple(UiMeshBuilder& mesh, const UiRectF& r) const;
    void Sliced(UiMeshBuilder& mesh, const UiRectF& r) const;
    void FilledBar(UiMeshBuilder& mesh, const UiRectF& r) const;
    void FilledRadial(UiMeshBuilder& mesh, const UiRectF& r) const;

    SpritePtr m_Sprite;
    UiImageType m_Type = UiImageType::Simple;
    UiFillMethod m_FillMethod = UiFillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1;
    bool m_Clockwise = true;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    float m_BorderScale = 1;
};

// Any texture in the rectangle, render targets included, with a uv rectangle (x, y, width,
// height in texture fractions, y from the top). A render target drawn upside down takes
// a uv rectangle of (0, 1, 1, -1).
class UiRawImage : public UiGraphic {
public:
    const TexturePtr& rawTexture() const { return m_Texture; }
    void SetTexture(TexturePtr texture);
    Vec4 uvRect() const { return m_UvRect; }
    void SetUvRect(Vec4 uv);

    TexturePtr texture() const override { return m_Texture; }

protected:
    void PopulateMesh(UiMeshBuilder& mesh) override;

private:
    TexturePtr m_Texture;
    Vec4 m_UvRect{0, 0, 1, 1};
};

}  // namespace sf
