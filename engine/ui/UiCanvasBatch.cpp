// Laying out, batching and hit-testing a canvas's tree.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLayoutGroup.h"

namespace sf {

namespace {

// Turns a canvas's object tree into a vertex and index list with one command per batch, and finds
// the element under a screen point. Refresh poses the root, then Walk lays out each shown object
// and records its live graphics in m_Walk. Only when those records differ from the last ones in
// m_Records does Assemble refill m_DrawList, which MergeBatches regroups into fewer draws. Raycast
// goes through the same tree in the same order but lays nothing out, so it sees the elements as
// they were last placed. Both walks read an object's components through Parts and stop at a nested
// canvas.
UiRectF BoundsIn(const Mat4& space, const Transform& t, const UiRectF& r) {
    const Vec3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                             {r.x + r.width, r.y, 0}};
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& corner : corners) {
        const Vec2 p = Vec2(space * Vec4(t.TransformPoint(corner), 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRectF::FromMinMax(lo, hi);
}

// The UI components of one object, sorted out with one cast each.
struct Parts {
    static constexpr int kMaxGraphics = 4;
    bool canvas = false;
    UiRect* rect = nullptr;
    UiLayoutGroup* layout = nullptr;
    bool mask = false;
    int graphicCount = 0;
    UiGraphic* graphics[kMaxGraphics] = {};
    bool moreGraphics = false;  // beyond kMaxGraphics: found again by a second look

    // The group callback runs during construction, so a caller's captured alpha or blocking state
    // is already updated for this object when the constructor returns.
    template <class OnGroup>
    Parts(const SceneObject& o, OnGroup&& onGroup) {
        for (const auto& c : o.components()) {
            auto* b = dynamic_cast<UiBehaviour*>(c.get());
            if (!b) continue;
            // Canvas and Rect ignore this flag: a disabled nested canvas still ends the outer
            // tree, and a disabled rect still gives its rectangle. The other kinds count only
            // while live.
            const bool live = b->isActiveAndEnabled();
            switch (b->uiKind()) {
                case UiBehaviour::Kind::Canvas: canvas = true; break;
                case UiBehaviour::Kind::Rect: rect = static_cast<UiRect*>(b); break;
                case UiBehaviour::Kind::Group:
                    if (live) onGroup(*static_cast<UiCanvasGroup*>(b));
                    break;
                case UiBehaviour::Kind::Mask: mask = mask || live; break;
                case UiBehaviour::Kind::Layout:
                    if (live && !layout) layout = static_cast<UiLayoutGroup*>(b);
                    break;
                case UiBehaviour::Kind::Graphic:
                    if (!live) break;
                    if (graphicCount < kMaxGraphics) graphics[graphicCount++] = static_cast<UiGraphic*>(b);
                    else moreGraphics = true;
                    break;
            }
        }
    }

    template <class F>
    void ForEachGraphic(const SceneObject& o, F&& visit) const {
        for (int i = 0; i < graphicCount; ++i) visit(*graphics[i]);
        if (!moreGraphics) return;
        // Counts live graphics again to pass over the four already visited from the array. With
        // six, numbers 1 to 4 are skipped here and 5 and 6 are visited, so component order holds.
        int seen = 0;
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<UiGraphic*>(c.get());
            if (g && g->isActiveAndEnabled() && ++seen > kMaxGraphics) visit(*g);
        }
    }
};

}  // namespace

// World-space vertices are kept relative to the canvas, and CollectDraws supplies localToWorld()
// to put them back. Overlay vertices are already in screen pixels, hence the identity.
Mat4 UiCanvas::VertexSpace() const {
    return m_RenderMode == UiRenderMode::WorldSpace ? transform().worldToLocalMatrix() : Mat4(1);
}

namespace {

struct TreeSize {
    std::size_t graphics = 0, vertices = 0, indices = 0;
};

// What the canvas would draw with every panel of it shown: its graphics' prepared storage.
void MeasureTree(const Transform& t, TreeSize& size, bool root) {
    const SceneObject& o = t.object();
    if (!root && o.GetComponent<UiCanvas>()) return;  // a canvas of its own
    for (const auto& c : o.components()) {
        if (const auto* g = dynamic_cast<const UiGraphic*>(c.get())) {
            ++size.graphics;
            // Capacity, not size: a hidden graphic may have storage set aside with nothing built
            // in it yet.
            size.vertices += g->builtMesh().vertices().capacity();
            size.indices += g->builtMesh().indices().capacity();
        }
    }
    for (const Transform* child : t.children()) MeasureTree(*child, size, false);
}

}  // namespace

void UiCanvas::ReserveForTree() {
    TreeSize size;
    MeasureTree(transform(), size, true);
    // Twice over, and some: panels shown together, markers handed out by pools and texts
    // growing longer all add to what the tree holds now.
    constexpr std::size_t kSpareGraphics = 64, kSpareVertices = 1024;
    // Ten graphics, for example, reserve 10 * 2 + 64 = 84 entries. Spare indices come at three for
    // every two vertices, the ratio of a quad with 4 vertices and 6 indices.
    const std::size_t graphics = size.graphics * 2 + kSpareGraphics;
    const std::size_t vertices = size.vertices * 2 + kSpareVertices;
    const std::size_t indices = size.indices * 2 + kSpareVertices * 3 / 2;
    m_Walk.reserve(graphics);
    m_Records.reserve(graphics);
    m_Pieces.reserve(graphics);
    m_Batches.reserve(graphics);
    m_DrawList.commands.reserve(graphics);
    m_DrawList.vertices.reserve(vertices);
    // Gets the same room as the draw list's vertices because MergeBatches swaps the two buffers;
    // the index pair below is treated alike for the same reason.
    m_BatchVertices.reserve(vertices);
    m_DrawList.indices.reserve(indices);
    m_BatchIndices.reserve(indices);
}

void UiCanvas::Refresh() {
    if (!m_ListsReserved) {
        m_ListsReserved = true;
        ReserveForTree();
    }
    // The root pose comes before the walk, which reads world transforms. The vertex space and
    // pixel scale set next are shared state that Walk and Assemble rely on.
    ApplyRootPose();
    m_VertexSpace = VertexSpace();
    m_PixelScale = scaleFactor();
    m_Walk.clear();
    Walk(transform(), nullptr, WalkState{}, true);
    bool changed = m_ForceRebuild || m_Walk.size() != m_Records.size();
    // Records are compared position by position, so swapping two siblings counts as a change even
    // though the same graphics are present. The loop ends at the first difference.
    for (std::size_t i = 0; !changed && i < m_Walk.size(); ++i) changed = !m_Walk[i].SameAs(m_Records[i]);
    // Must run before the swap below: it reads m_Walk, whose graphic pointers were found by this
    // walk and are cleared afterwards.
    if (changed) Assemble();
    m_ForceRebuild = false;
    m_Records.swap(m_Walk);
    for (Record& r : m_Records) r.graphic = nullptr;  // found by this walk only
}

// The state is passed by value, so what a group or mask changes reaches this object's own graphics
// and its descendants but not its siblings.
void UiCanvas::Walk(Transform& t, const UiRectF* parentRect, WalkState state, bool root) {
    SceneObject& o = t.object();
    if (!root && !o.activeInHierarchy()) return;
    const Parts parts(o, [&](const UiCanvasGroup& g) {
        // Alphas multiply down the tree: a 0.5 group inside a 0.5 group gives 0.25, or 0.5 if the
        // inner one ignores its parents.
        state.alpha = g.ignoreParentGroups ? g.alpha : state.alpha * g.alpha;
    });
    if (parts.canvas && !root) return;  // a canvas of its own

    UiRectF own;
    if (root) {
        if (parts.rect) own = parts.rect->rect();
    } else if (parts.rect) {
        // Placed before anything reads the transform, since the mask bounds and the change stamp
        // below depend on where the element ends up.
        parts.rect->PlaceIn(parentRect);
        own = parts.rect->RectIn(parentRect);
    }
    const bool hasRect = parts.rect != nullptr;
    if (parts.mask && hasRect) {
        // The clip is an upright box in vertex space, so a turned mask clips to the box around its
        // corners. Nested masks intersect: 0 to 100 within 50 to 150 leaves 50 to 100.
        const UiRectF bounds = BoundsIn(m_VertexSpace, t, own);
        state.clip.rect = state.clip.on ? state.clip.rect.Intersect(bounds) : bounds;
        state.clip.on = true;
    }
    // Runs before the children are visited, so whatever it sets on them is picked up later in this
    // same walk.
    if (parts.layout && hasRect) parts.layout->Arrange(own);
    parts.ForEachGraphic(o, [&](UiGraphic& g) {
        // Called for its effect, not its result: the mesh is brought up to date before its version
        // is recorded, and Assemble later reads it through builtMesh().
        g.mesh(m_PixelScale, own);
        Record r;
        r.id = g.id();
        r.graphic = &g;
        r.meshVersion = g.meshVersion();
        r.stamp = t.changeStamp();
        r.alpha = state.alpha;
        r.tint = g.tint();
        r.clip = state.clip;
        m_Walk.push_back(r);
    });
    // Index loop: a graphic's mesh code may add children.
    for (std::size_t i = 0; i < t.children().size(); ++i)
        Walk(*t.children()[i], hasRect ? &own : nullptr, state, false);
}

namespace {

// A triangle cut by a rectangle has at most seven corners.
struct Polygon {
    // Each of the four cuts adds at most one corner to a convex shape, so 3 + 4 = 7 and one slot
    // is spare.
    UiVertex v[8];
    int n = 0;
};

UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    const Color ca = a.color.ToColor(), cb = b.color.ToColor();
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, UiColor32::From(Color::Lerp(ca, cb, t))};
}

// Keeps the part of `p` with position[axis] on the kept side of `bound`.
void ClipEdge(Polygon& p, int axis, float bound, bool keepAbove) {
    // Goes round the outline and builds a new one, since the old corners are still being read. An
    // empty polygon skips the loop, so the remainder below never divides by zero.
    Polygon out;
    const auto inside = [&](const UiVertex& v) { return keepAbove ? v.position[axis] >= bound : v.position[axis] <= bound; };
    for (int i = 0; i < p.n; ++i) {
        const UiVertex& cur = p.v[i];
        const UiVertex& prev = p.v[(i + p.n - 1) % p.n];
        const bool curIn = inside(cur), prevIn = inside(prev);
        if (curIn != prevIn) {
            // One end is inside and the other is not, so the divisor cannot be zero. From 0 to 10
            // with the bound at 4, t is 0.4. The crossing goes in before the current corner to
            // keep the outline in order.
            const float t = (bound - prev.position[axis]) / (cur.position[axis] - prev.position[axis]);
            out.v[out.n++] = Between(prev, cur, t);
        }
        if (curIn) out.v[out.n++] = cur;
    }
    p = out;
}

bool Inside(const UiRectF& r, const Vec3& p) { return r.Contains(Vec2(p)); }

// Adds the indices of one graphic's triangles, cut to `clip`: whole triangles inside keep
// their vertices, cut ones get new vertices at the end of the buffer.
void AddClipped(UiDrawList& list, const UiMeshBuilder& mesh, std::uint32_t base, const UiRectF& clip) {
    const auto& ind = mesh.indices();
    // Testing k + 2 avoids unsigned underflow on an empty list and ignores an incomplete last
    // triple.
    for (std::size_t k = 0; k + 2 < ind.size(); k += 3) {
        const std::uint32_t i[3] = {base + ind[k], base + ind[k + 1], base + ind[k + 2]};
        // These pointers hold only until the vertex list grows, which is why the corners are
        // copied into the polygon before anything is appended and looked up afresh for each
        // triangle.
        const UiVertex* v[3] = {&list.vertices[i[0]], &list.vertices[i[1]], &list.vertices[i[2]]};
        if (Inside(clip, v[0]->position) && Inside(clip, v[1]->position) && Inside(clip, v[2]->position)) {
            list.indices.insert(list.indices.end(), i, i + 3);
            continue;
        }
        Polygon p;
        p.n = 3;
        for (int c = 0; c < 3; ++c) p.v[c] = *v[c];
        ClipEdge(p, 0, clip.x, true);
        ClipEdge(p, 0, clip.x + clip.width, false);
        ClipEdge(p, 1, clip.y, true);
        ClipEdge(p, 1, clip.y + clip.height, false);
        if (p.n < 3) continue;
        const std::uint32_t first = static_cast<std::uint32_t>(list.vertices.size());
        for (int c = 0; c < p.n; ++c) list.vertices.push_back(p.v[c]);
        // A convex outline splits into a fan from its first corner: five corners give (0,1,2),
        // (0,2,3) and (0,3,4).
        for (int c = 1; c + 1 < p.n; ++c) {
            list.indices.push_back(first);
            list.indices.push_back(first + static_cast<std::uint32_t>(c));
            list.indices.push_back(first + static_cast<std::uint32_t>(c) + 1);
        }
    }
}

}  // namespace

void UiCanvas::Assemble() {
    UiDrawList& list = m_DrawList;
    list.vertices.clear();
    list.indices.clear();
    list.commands.clear();
    m_Pieces.clear();
    const UiFontAtlas& atlas = UiFontAtlas::Default();
    for (const Record& r : m_Walk) {
        UiGraphic& g = *r.graphic;
        // Tested before the blend is looked at, so a group faded to zero hides additive graphics
        // as well.
        if (r.alpha <= 0) continue;
        const UiMeshBuilder& mesh = g.builtMesh();
        if (mesh.indexCount() == 0) continue;
        TexturePtr texture = g.texture();
        const bool flat = texture == nullptr;
        // Untextured graphics borrow the font atlas and sample its white texel, which lets them
        // share a draw with text that uses the same atlas.
        if (flat) texture = atlas.texture();

        // Vertices are moved into the canvas's space here, so elements with different transforms
        // can sit in one draw.
        const Mat4 m = m_VertexSpace * g.transform().localToWorldMatrix();
        const Color multiply = g.tint() * Color{1, 1, 1, r.alpha};
        // A graphic nobody can see still costs its pixels when blended (a full-screen
        // clear panel is a whole screen of blending a frame): leave it out of the batch.
        // Additive graphics add their colour whatever their alpha, so they stay.
        const bool fades = g.blend() == UiBlend::Alpha;
        if (fades && multiply.a <= 0) continue;
        const bool plain = multiply == Color{1, 1, 1, 1};
        // Marks where this graphic's vertices start. Each rejection after this point shrinks the
        // list back to it, so a dropped graphic leaves nothing behind.
        const std::uint32_t base = static_cast<std::uint32_t>(list.vertices.size());
        Vec2 lo(INFINITY), hi(-INFINITY);
        bool visible = false;
        for (const UiVertex& v : mesh.vertices()) {
            UiVertex out;
            out.position = Vec3(m * Vec4(v.position, 1));
            out.uv = flat ? atlas.whiteUv() : v.uv;
            out.color = plain ? v.color : UiColor32::From(v.color.ToColor() * multiply);
            visible = visible || !fades || out.color.a > 0;
            list.vertices.push_back(out);
            lo = glm::min(lo, Vec2(out.position));
            hi = glm::max(hi, Vec2(out.position));
        }
        if (!visible) {
            list.vertices.resize(base);
            continue;
        }
        const std::uint32_t firstIndex = static_cast<std::uint32_t>(list.indices.size());
        const UiRectF& clip = r.clip.rect;
        // A cheap test on the bounding box, made before any indices are added. Boxes that only
        // touch the clip go on to the exact path.
        if (r.clip.on && (hi.x < clip.x || hi.y < clip.y || lo.x > clip.x + clip.width || lo.y > clip.y + clip.height)) {
            list.vertices.resize(base);  // wholly masked away
            continue;
        }
        if (r.clip.on && !(clip.Contains(lo) && clip.Contains(hi))) {
            AddClipped(list, mesh, base, clip);
        } else {
            for (std::uint32_t i : mesh.indices()) list.indices.push_back(base + i);
        }
        const std::uint32_t added = static_cast<std::uint32_t>(list.indices.size()) - firstIndex;
        // Possible even when the boxes overlap: a slanted triangle's box can meet the clip at a
        // corner the triangle itself doesn't reach.
        if (added == 0) {
            list.vertices.resize(base);
            continue;
        }

        Piece piece;
        piece.firstVertex = base;
        piece.vertexCount = static_cast<std::uint32_t>(list.vertices.size()) - base;
        piece.firstIndex = firstIndex;
        piece.indexCount = added;
        piece.texture = std::move(texture);
        piece.blend = g.blend();
        // Bounds of the uncut graphic, so they may be larger than what is drawn. That can cost a
        // merge but cannot let a graphic slip past one it overlaps.
        piece.bounds = UiRectF::FromMinMax(lo, hi);
        m_Pieces.push_back(std::move(piece));
    }
    MergeBatches();
    // Raised after merging, so a new version number stands for the finished list.
    ++list.version;
}

namespace {

// Whether two rectangles share some area (touching edges do not).
bool Overlap(const UiRectF& a, const UiRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

UiRectF Union(const UiRectF& a, const UiRectF& b) { return UiRectF::FromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max())); }

// How far back a graphic looks for a draw of its texture to join.
constexpr std::size_t kLookBack = 16;

}  // namespace

// Every texture switch is a draw of its own. A graphic joins an earlier draw of its texture
// and blend when nothing drawn in between overlaps it: the picture stays the same (nothing it
// covers or that covers it changes order) with fewer draws. A panel of buttons becomes one
// draw of frames and one of labels.
void UiCanvas::MergeBatches() {
    UiDrawList& list = m_DrawList;
    m_Batches.clear();
    for (Piece& p : m_Pieces) {
        // An index one past the end means no batch was found to join.
        std::size_t target = m_Batches.size();
        // Searches from the newest batch back. For two separate buttons added as frame, label,
        // frame, label, the second frame passes the label batch and joins the first frame, and the
        // second label joins the first: two draws, not four.
        for (std::size_t k = m_Batches.size(), looked = 0; k > 0 && looked < kLookBack; --k, ++looked) {
            const Batch& b = m_Batches[k - 1];
            // Checked before the overlap test because joining appends after the batch's own
            // graphics, so overlapping them keeps the right order.
            if (b.texture == p.texture && b.blend == p.blend) {
                target = k - 1;
                break;
            }
            if (Overlap(b.bounds, p.bounds)) break;
        }
        if (target == m_Batches.size()) {
            m_Batches.push_back({p.texture, p.blend, p.bounds});
        } else {
            // The box grows to cover the newcomer, so later graphics are tested against everything
            // in the batch.
            m_Batches[target].bounds = Union(m_Batches[target].bounds, p.bounds);
        }
        p.batch = target;
    }
    // The list again, batch by batch, each batch's graphics in their order.
    m_BatchVertices.clear();
    m_BatchIndices.clear();
    for (std::size_t b = 0; b < m_Batches.size(); ++b) {
        UiDrawCommand cmd;
        cmd.texture = std::move(m_Batches[b].texture);
        cmd.blend = m_Batches[b].blend;
        cmd.firstIndex = static_cast<std::uint32_t>(m_BatchIndices.size());
        cmd.firstVertex = static_cast<std::uint32_t>(m_BatchVertices.size());
        for (const Piece& p : m_Pieces) {
            if (p.batch != b) continue;
            // Unsigned wraparound makes a move towards the front work: a piece going from vertex 8
            // to 4 has a shift of 2^32 - 4, and index 9 becomes 5.
            const auto shift = static_cast<std::uint32_t>(m_BatchVertices.size()) - p.firstVertex;
            m_BatchVertices.insert(m_BatchVertices.end(), list.vertices.begin() + p.firstVertex,
                                   list.vertices.begin() + p.firstVertex + p.vertexCount);
            for (std::uint32_t i = 0; i < p.indexCount; ++i) m_BatchIndices.push_back(list.indices[p.firstIndex + i] + shift);
        }
        cmd.indexCount = static_cast<std::uint32_t>(m_BatchIndices.size()) - cmd.firstIndex;
        cmd.vertexCount = static_cast<std::uint32_t>(m_BatchVertices.size()) - cmd.firstVertex;
        list.commands.push_back(std::move(cmd));
    }
    // Swapping rather than copying keeps both buffers' storage for the next rebuild.
    list.vertices.swap(m_BatchVertices);
    list.indices.swap(m_BatchIndices);
    m_Pieces.clear();
    m_Batches.clear();
}

SceneObject* UiCanvas::Raycast(Vec2 screenPoint, float* distance) const {
    Ray ray;
    if (!ScreenPointToRay(screenPoint, ray)) return nullptr;
    SceneObject* hit = nullptr;
    // The walk doesn't stop at the first hit. Later elements draw on top and overwrite it, so the
    // one left at the end is the topmost.
    RaycastWalk(transform(), ray, nullptr, false, true, hit);
    if (hit && distance) {
        // Along the ray to the canvas's plane.
        const Vec3 normal = transform().forward();
        // The distance is to the canvas's plane, not to the element hit. An overlay ray starting
        // at z = -10000 reaches an unturned canvas at z = 0 after 10000. A ray nearly parallel to
        // the plane reports 0.
        const float facing = glm::dot(ray.direction, normal);
        *distance = std::fabs(facing) > 1e-9f ? glm::dot(transform().position() - ray.origin, normal) / facing : 0;
    }
    return hit;
}

void UiCanvas::RaycastWalk(Transform& t, const Ray& ray, const UiRectF* parentRect, bool blocked, bool root,
                           SceneObject*& hit) const {
    SceneObject& o = t.object();
    if (!root && !o.activeInHierarchy()) return;
    const Parts parts(o, [&](const UiCanvasGroup& g) {
        // A group that ignores its parents can reopen a blocked branch, so blocked objects are
        // still descended into and only their own graphics are passed over.
        blocked = g.ignoreParentGroups ? !g.blocksRaycasts : blocked || !g.blocksRaycasts;
    });
    if (parts.canvas && !root) return;
    UiRectF own;
    if (parts.rect) own = root ? parts.rect->rect() : parts.rect->RectIn(parentRect);
    bool target = false;
    if (!blocked) {
        parts.ForEachGraphic(o, [&](const UiGraphic& g) { target = target || g.raycastTarget; });
    }
    if (parts.rect && (parts.mask || target)) {
        Vec2 local;
        const bool inside = parts.rect->RayToLocal(ray, local) && own.Contains(local);
        // Only a mask ends the branch on a miss. Below other elements the walk goes on, since
        // children may reach outside their parent's rectangle.
        if (parts.mask && !inside) return;  // everything below is clipped away
        if (target && inside) hit = &o;
    }
    for (Transform* child : t.children()) RaycastWalk(*child, ray, parts.rect ? &own : nullptr, blocked, false, hit);
}

}  // namespace sf
