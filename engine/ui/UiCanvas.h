// The root of a tree of UI elements and the unit of drawing. An overlay canvas covers the
// screen: its rectangle is the screen divided by its scale factor and one UI unit is that
// many pixels (scaling with the screen keeps a layout made for a reference resolution). A
// world-space canvas is a rectangle placed in the scene by its transform, sized by its
// UiRect's sizeDelta.
//
// Elements draw in hierarchy order (parents under their children, earlier siblings under
// later ones); canvases draw by sorting order. A canvas inside another canvas's tree is a
// canvas of its own. An overlay canvas draws in the renderer's screen overlay after every
// camera; a world-space one is drawn by every camera whose culling mask holds its object's
// layer, behind nearer scenery.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiCanvasMeshes.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace sf {

class UiGraphic;

enum class UiRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class UiCanvas : public UiBehaviour, public OverlaySource, public RenderSource {
public:
    // Choose the mode when adding it: an overlay canvas takes its object to the screen at once.
    explicit UiCanvas(UiRenderMode mode = UiRenderMode::ScreenSpaceOverlay)
        : UiBehaviour(Kind::Canvas), m_RenderMode(mode) {}

    UiRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(UiRenderMode mode);
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    UiScaleMode scaleMode() const { return m_ScaleMode; }
    void SetScaleMode(UiScaleMode mode);
    Vec2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 r);
    // 0 scales with the screen's width, 1 with its height, between blends the two.
    float matchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match);
    // The scale of a constant-pixel-size canvas.
    void SetConstantScale(float scale);

    // Screen pixels per UI unit (overlay canvases).
    float scaleFactor() const;
    Vec2 screenSize() const;
    Vec2 overlaySize() const { return screenSize() / scaleFactor(); }

    // How screen points reach a world-space canvas: through the camera that shows it, or a
    // ray function of one's own (it wins). Without either, pointers cannot touch it.
    Ref<Camera> worldCamera;
    std::function<bool(Vec2 screenPoint, Ray& ray)> screenPointToRay;
    bool ScreenPointToRay(Vec2 screenPoint, Ray& ray) const;
    // The ray an overlay canvas sees a screen point along.
    static Ray OverlayRay(Vec2 screenPoint);

    // --- Drawing
    const UiDrawList& drawList() const { return m_DrawList; }
    // Places a world-space canvas's vertices in the world (identity for overlays).
    Mat4 localToWorld() const;
    // Lays the tree out and rebuilds the draw list if anything drawn changed. The UI system
    // does this every frame after the late updates.
    void Refresh();

    // --- Pointers
    // The topmost raycast target under a screen point, or none; `distance` along the ray.
    SceneObject* Raycast(Vec2 screenPoint, float* distance = nullptr) const;

    // Puts an overlay canvas where the screen is (UiRect calls it).
    void ApplyRootPose();

    // --- The renderer's side
    int overlayOrder() const override { return m_SortingOrder; }
    int renderLayer() const override { return object().layer(); }
    void PrepareFrame() override;
    void CollectOverlay(const RenderView& view, DrawList& out) override;
    void CollectDraws(const RenderView& view, DrawList& out) override;
    const UiCanvasMeshes& meshes() const { return m_Meshes; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    struct Clip {
        bool on = false;
        UiRectF rect;
        friend bool operator==(const Clip&, const Clip&) = default;
    };
    struct Record {
        ObjectId id;
        UiGraphic* graphic = nullptr;  // only while the walk that found it runs
        std::uint64_t meshVersion = 0;
        std::uint64_t stamp = 0;
        float alpha = 1;
        Color tint;
        Clip clip;
        bool SameAs(const Record& o) const {
            return id == o.id && meshVersion == o.meshVersion && stamp == o.stamp && alpha == o.alpha &&
                   tint == o.tint && clip == o.clip;
        }
    };
    struct WalkState {
        float alpha = 1;
        Clip clip;
    };

    // One graphic's share of the draw list as first assembled, in tree order.
    struct Piece {
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        TexturePtr texture;
        UiBlend blend = UiBlend::Alpha;
        UiRectF bounds;
        std::size_t batch = 0;
    };
    struct Batch {
        TexturePtr texture;
        UiBlend blend = UiBlend::Alpha;
        UiRectF bounds;
    };

    void Walk(Transform& t, const UiRectF* parentRect, WalkState state, bool root);
    // Sizes the walk and draw lists for every graphic of the tree, hidden ones too.
    void ReserveForTree();
    void Assemble();
    void MergeBatches();
    void RaycastWalk(Transform& t, const Ray& ray, const UiRectF* parentRect, bool blocked, bool root,
                     SceneObject*& hit) const;
    Mat4 VertexSpace() const;  // world to vertex space
    void Register(bool on);

    UiRenderMode m_RenderMode = UiRenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    UiScaleMode m_ScaleMode = UiScaleMode::ConstantPixelSize;
    Vec2 m_ReferenceResolution{800, 600};
    float m_Match = 0;
    float m_ConstantScale = 1;

    std::vector<Record> m_Records, m_Walk;
    Mat4 m_VertexSpace{1};
    float m_PixelScale = 1;
    UiDrawList m_DrawList;
    std::vector<Piece> m_Pieces;
    std::vector<Batch> m_Batches;
    std::vector<UiVertex> m_BatchVertices;
    std::vector<std::uint32_t> m_BatchIndices;
    UiCanvasMeshes m_Meshes;
    bool m_ForceRebuild = true;
    bool m_ListsReserved = false;
};

}  // namespace sf
