// The rectangle of a UI element, laid out in its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle: equal anchors pin the element to a point,
// different ones stretch it with the parent. The element's size is the anchors' span plus
// `sizeDelta`; its pivot (a fraction of its own rectangle) sits at the anchors' pivot-weighted
// point plus `anchoredPosition`. The layout owns the x and y of the transform's local position:
// moving the transform directly moves the anchored position along with it. Rotation, scale
// and z stay the transform's own.
//
// The parent rectangle is that of the transform's parent when it carries a UiRect; a canvas's
// own rectangle comes from the screen (overlay) or from its size (world space). Without a parent
// rectangle the anchored position is simply the transform's local x and y.
#pragma once

#include <array>

#include "engine/render/Camera.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace sf {

class UiCanvas;

class UiRect : public UiBehaviour {
public:
    UiRect() : UiBehaviour(Kind::Rect) {}

    Vec2 anchorMin() const { return m_AnchorMin; }
    Vec2 anchorMax() const { return m_AnchorMax; }
    Vec2 pivot() const { return m_Pivot; }
    Vec2 sizeDelta() const { return m_SizeDelta; }
    Vec2 anchoredPosition() const;
    // Corners relative to the anchors: lower-left and upper-right.
    Vec2 offsetMin() const { return anchoredPosition() - m_SizeDelta * m_Pivot; }
    Vec2 offsetMax() const { return anchoredPosition() + m_SizeDelta * (Vec2(1) - m_Pivot); }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Gives the element this size whatever its anchors span.
    void SetSize(Vec2 size);
    // Anchors at the parent's corners, no offsets: fills the parent.
    void Stretch();

    // The rectangle in the element's own space: its pivot is the origin.
    UiRectF rect() const;
    Vec2 size() const { return rect().size(); }
    UiRect* parentRect() const;
    UiCanvas* canvas() const;

    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vec3, 4> WorldCorners() const;

    // A screen point on the element's plane, in its own space (the space of rect()). False when
    // its canvas cannot see that point (a world-space canvas without a camera, a ray parallel
    // to the element or pointing away from it).
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;
    bool RayToLocal(const Ray& ray, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Writes the layout into the transform, and into the children's when `children`.
    void Apply(bool children = true);

    // The rectangle and the layout for a known parent rectangle (none: no parent UiRect), for
    // the canvas's walk down the tree. Not for canvas roots.
    UiRectF RectIn(const UiRectF* parent) const;
    void PlaceIn(const UiRectF* parent);

protected:
    // Laid out at once in a parent rectangle; without one (a canvas's root, an element under a
    // plain object) it stays where its transform is.
    void OnCreated() override;

private:
    Vec2 ComputeSize(UiRectF* parent) const;
    void TakeTransformMove();
    void Changed(bool layoutOfChildren);

    Vec2 m_AnchorMin{0.5f}, m_AnchorMax{0.5f}, m_Pivot{0.5f};
    Vec2 m_SizeDelta{100, 100};
    Vec2 m_AnchoredPosition{0};
    // The local x and y the layout last wrote, to tell a direct move of the transform.
    Vec2 m_Written{0};
    bool m_HasWritten = false;
};

}  // namespace sf
