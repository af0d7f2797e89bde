/*
 * Turns a sprite or texture into quads or a triangle fan. PopulateMesh takes the rectangle from
 * DrawRect and hands it to one builder, chosen by type and fill method. The builders work in
 * fractions of the picture, from 0 to 1 with t upwards, and derive both the position and the uv
 * from the same fraction, so a part drawn shows the matching part of the sprite. Setters that can
 * alter the number of quads call RefitMesh before SetDirty, while those that only move or recolour
 * vertices call SetDirty alone.
 */
#include "engine/ui/UiImage.h"

#include <cmath>
#include <utility>

namespace sf {

namespace {

// Sprite uv of a point given as fractions of the picture (s right, t up).
struct UvMap {
    Vec4 uv{0, 0, 1, 1};  // x, y (from the top), width, height
    // Flips t, because uv counts from the top. With uv (0.5, 0.25, 0.25, 0.5) the bottom left (0,
    // 0) gives (0.5, 0.75) and the top right (1, 1) gives (0.75, 0.25).
    Vec2 At(Vec2 st) const { return {uv.x + st.x * uv.z, uv.y + uv.w - st.y * uv.w}; }
};

}  // namespace

void UiImage::SetSprite(SpritePtr sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    RefitMesh();
    // Still needed after RefitMesh, which returns without marking anything while the mesh has no
    // storage.
    SetDirty();
}
void UiImage::PrepareForSprite(const SpritePtr& sprite) {
    if (!sprite || sprite == m_Sprite) return;
    // The build reads m_Sprite, so the other sprite is put in its place for the length of
    // RefitMesh. That leaves the mesh empty and dirty, and the next mesh() call draws the image's
    // own sprite again.
    SpritePtr own = std::exchange(m_Sprite, sprite);
    RefitMesh();
    m_Sprite = std::move(own);
}
void UiImage::SetType(UiImageType type) {
    if (type == m_Type) return;
    m_Type = type;
    RefitMesh();
    SetDirty();
}
void UiImage::SetFillMethod(UiFillMethod method) {
    if (method == m_FillMethod) return;
    m_FillMethod = method;
    RefitMesh();
    SetDirty();
}
void UiImage::SetFillOrigin(int origin) {
    if (origin == m_FillOrigin) return;
    m_FillOrigin = origin;
    SetDirty();
}
void UiImage::SetFillAmount(float amount) {
    amount = math::Clamp01(amount);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    // Other types don't read the amount, so their mesh stays valid; a later switch to Filled goes
    // through SetType, which marks it dirty.
    if (m_Type == UiImageType::Filled) SetDirty();
}
void UiImage::SetFillClockwise(bool clockwise) {
    if (clockwise == m_Clockwise) return;
    m_Clockwise = clockwise;
    SetDirty();
}
void UiImage::SetPreserveAspect(bool keep) {
    if (keep == m_PreserveAspect) return;
    m_PreserveAspect = keep;
    SetDirty();
}
void UiImage::SetFillCenter(bool fill) {
    if (fill == m_FillCenter) return;
    m_FillCenter = fill;
    RefitMesh();
    SetDirty();
}
void UiImage::SetBorderScale(float scale) {
    if (scale == m_BorderScale) return;
    m_BorderScale = scale;
    SetDirty();
}

void UiImage::SetNativeSize() {
    if (!m_Sprite) return;
    if (UiRect* r = uiRect()) r->SetSize(m_Sprite->pixelSize());
}

UiRectF UiImage::DrawRect() const {
    UiRectF r = rect();
    if (!m_PreserveAspect || !m_Sprite || m_Type == UiImageType::Sliced) return r;
    const Vec2 px = m_Sprite->pixelSize();
    // Keeps the divisions below away from zero.
    if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // Shrink the long side and keep the pivot where it was.
    const Vec2 pivot = uiRect() ? uiRect()->pivot() : Vec2(0.5f);
    // A 200 by 100 sprite has aspect 2. In a 100 by 100 rectangle the height becomes 50, and with
    // a pivot of 0.5 the bottom moves up by 25, which leaves equal gaps above and below.
    const float spriteAspect = px.x / px.y;
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UiImage::PopulateMesh(UiMeshBuilder& mesh) {
    const UiRectF r = DrawRect();
    switch (m_Type) {
        case UiImageType::Simple: Simple(mesh, r); break;
        case UiImageType::Sliced: Sliced(mesh, r); break;
        case UiImageType::Filled:
            if (m_FillMethod == UiFillMethod::Radial360) FilledRadial(mesh, r);
            else FilledBar(mesh, r);
            break;
    }
}

void UiImage::Simple(UiMeshBuilder& mesh, const UiRectF& r) const {
    const UvMap map{m_Sprite ? m_Sprite->uvRect : Vec4(0, 0, 1, 1)};
    const SpriteCoverage* coverage = m_Sprite ? m_Sprite->coverage.get() : nullptr;
    // The coverage rectangles describe one version of the texture's pixels. Once the version
    // differs they could cut off visible parts, so the whole rectangle is drawn instead.
    if (coverage && m_Sprite->texture && coverage->textureVersion == m_Sprite->texture->version()) {
        // Only where the picture shows: the same pixels as the whole square, fewer blended.
        for (const Vec4& c : coverage->rects) {
            // A coverage rectangle holds its lower left and upper right corners, unlike uvRect,
            // which holds a corner and a size.
            const Vec2 lo{c.x, c.y}, hi{c.z, c.w};
            const UiRectF part = UiRectF::FromMinMax(r.min() + lo * r.size(), r.min() + hi * r.size());
            mesh.AddRect(part, color(), map.At({lo.x, hi.y}), map.At({hi.x, lo.y}));
        }
        return;
    }
    mesh.AddRect(r, color(), map.At({0, 1}), map.At({1, 0}));
}

void UiImage::Sliced(UiMeshBuilder& mesh, const UiRectF& r) const {
    // Without borders there is nothing to slice. DrawRect has already skipped the aspect for the
    // Sliced type, so this fallback stretches the sprite over the full rectangle.
    if (!m_Sprite || !m_Sprite->texture || m_Sprite->border == Vec4(0)) {
        Simple(mesh, r);
        return;
    }
    const Vec4 border = m_Sprite->border;  // left, bottom, right, top, in pixels
    const Vec2 px = m_Sprite->pixelSize();
    // Borders in UI units, shrunk together when the rectangle is smaller than they are.
    float left = border.x * m_BorderScale, right = border.z * m_BorderScale;
    float bottom = border.y * m_BorderScale, top = border.w * m_BorderScale;
    // Both sides shrink by one factor and keep their proportion: borders of 30 and 30 in a width
    // of 40 become 20 and 20, and the middle column has no width left.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const UvMap map{m_Sprite->uvRect};
    // Taken from the unscaled pixel borders, so a scaled or shrunk border still shows its whole
    // strip of the sprite.
    const float ss[4] = {0, border.x / px.x, 1 - border.z / px.x, 1};
    const float ts[4] = {0, border.y / px.y, 1 - border.w / px.y, 1};
    const UiColor32 c = UiColor32::From(color());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !m_FillCenter) continue;
            // Drops empty cells, such as the column of a border of 0 or a middle squeezed away.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const auto v = [&](int a, int b) {
                return UiVertex{{xs[a], ys[b], 0}, map.At({ss[a], ts[b]}), c};
            };
            mesh.AddQuad(v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j));
        }
    }
}

void UiImage::FilledBar(UiMeshBuilder& mesh, const UiRectF& r) const {
    if (m_FillAmount <= 0) return;
    Vec2 from{0, 0}, to{1, 1};
    const bool far = m_FillOrigin == 1;  // right or top
    // References into from and to, so the lines below move one edge on the chosen axis while the
    // other axis keeps its full 0 to 1.
    float& lo = m_FillMethod == UiFillMethod::Horizontal ? from.x : from.y;
    float& hi = m_FillMethod == UiFillMethod::Horizontal ? to.x : to.y;
    // Filling 0.25 from the right gives 0.75 to 1: the right quarter of the rectangle with the
    // right quarter of the sprite, cropped and not squeezed.
    if (far) lo = 1 - m_FillAmount;
    else hi = m_FillAmount;
    const UvMap map{m_Sprite ? m_Sprite->uvRect : Vec4(0, 0, 1, 1)};
    const UiRectF part = UiRectF::FromMinMax(r.min() + from * r.size(), r.min() + to * r.size());
    mesh.AddRect(part, color(), map.At({from.x, to.y}), map.At({to.x, from.y}));
}

// Builds a fan around the centre: the start point, each corner the sweep passes, then the end
// point. A full sweep passes four corners and takes 7 vertices and 15 indices. This fits in the
// spare quads of ReserveMesh even when storage was given at a fill of 0, which draws nothing.
void UiImage::FilledRadial(UiMeshBuilder& mesh, const UiRectF& r) const {
    if (m_FillAmount <= 0) return;
    // Angles in degrees counter-clockwise from the right, in a square of half-size 1 that is
    // then stretched over the rectangle: a quarter fill always ends on a side's middle.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The mask keeps the index within 0 to 3 whatever origin was set.
    const float start = kStart[m_FillOrigin & 3];
    const float sweep = m_FillAmount * 360.0f * (m_Clockwise ? -1.0f : 1.0f);
    const float end = start + sweep;

    const UvMap map{m_Sprite ? m_Sprite->uvRect : Vec4(0, 0, 1, 1)};
    const UiColor32 c = UiColor32::From(color());
    const auto vertexAt = [&](Vec2 q) {
        const Vec2 st = (q + Vec2(1)) * 0.5f;
        return UiVertex{Vec3(r.min() + st * r.size(), 0), map.At(st), c};
    };
    const auto edgePoint = [](float degrees) {
        const Vec2 d{std::cos(degrees * math::Deg2Rad), std::sin(degrees * math::Deg2Rad)};
        // Dividing by the larger part pushes the point from the circle out to the square's edge:
        // 45 degrees becomes (1, 1). Sine and cosine are never both zero, so the divisor isn't
        // either.
        return d / std::max(std::fabs(d.x), std::fabs(d.y));
    };

    const std::uint32_t centre = mesh.AddVertex(vertexAt({0, 0}));
    std::uint32_t previous = mesh.AddVertex(vertexAt(edgePoint(start)));
    // The square's corners passed on the way, at 45 + 90k degrees.
    if (m_Clockwise) {
        // Begins at the nearest corner at or below the start. A clockwise quarter from the bottom
        // runs from -90 to -180: floor gives -135, which is added, and -225 lies past the end, so
        // two triangles result.
        for (float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f); corner > end; corner -= 90.0f) {
            if (corner >= start) continue;
            const std::uint32_t next = mesh.AddVertex(vertexAt(edgePoint(corner)));
            mesh.AddTriangle(centre, previous, next);
            previous = next;
        }
    } else {
        // The mirror of the loop above: ceil finds the nearest corner at or above the start, and
        // the angles grow.
        for (float corner = 45.0f + 90.0f * std::ceil((start - 45.0f) / 90.0f); corner < end; corner += 90.0f) {
            if (corner <= start) continue;
            const std::uint32_t next = mesh.AddVertex(vertexAt(edgePoint(corner)));
            mesh.AddTriangle(centre, previous, next);
            previous = next;
        }
    }
    const std::uint32_t last = mesh.AddVertex(vertexAt(edgePoint(end)));
    mesh.AddTriangle(centre, previous, last);
}

// ---------------------------------------------------------------- UiRawImage

void UiRawImage::SetTexture(TexturePtr texture) {
    if (texture == m_Texture) return;
    m_Texture = std::move(texture);
    SetDirty();
}

void UiRawImage::SetUvRect(Vec4 uv) {
    if (uv == m_UvRect) return;
    m_UvRect = uv;
    SetDirty();
}

void UiRawImage::PopulateMesh(UiMeshBuilder& mesh) {
    const UvMap map{m_UvRect};
    // The corners passed are top left and bottom right. For a uv rectangle of (0, 1, 1, -1) they
    // map to (0, 1) and (1, 0), which turns the picture over.
    mesh.AddRect(rect(), color(), map.At({0, 1}), map.At({1, 0}));
}

}  // namespace sf
