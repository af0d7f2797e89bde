// The UI's part of the frame: it knows the screen and the canvases, lays out and batches
// every canvas after the late updates (before drawing), and owns the event system that turns
// pointers and keys into UI events.
//
// At the start of each frame, right after the input system has applied the frame's input, it
// takes the screen size, the touches, the mouse (its left button; unless the mouse already
// acts as a touch), typed text and the editing keys from the input system and feeds them to
// the event system, so UI handlers run before any update. Without an input system nothing is
// fed and tests call the event system themselves.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/Math.h"

namespace sf {

class SceneObject;
class UiCanvas;
class UiEventSystem;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // After the game's late updates, before the renderer draws.
    int Order() const override { return 500; }
    void OnFrameBegin(World&) override;
    void OnFrameEnd(World&) override;
    void OnSceneUnloaded(World&) override;

    Vec2 screenSize() const { return m_ScreenSize; }
    // Lays every canvas out again when the size changes.
    void SetScreenSize(Vec2 size);

    UiEventSystem& events() { return *m_Events; }

    // Lays out and batches every canvas now; the frame does this on its own.
    void RefreshCanvases();
    // Canvases in drawing order (lowest sorting order first), as of the last refresh. The
    // pointers are good until the end of the frame.
    const std::vector<UiCanvas*>& overlayCanvases() const { return m_Overlay; }
    const std::vector<UiCanvas*>& worldCanvases() const { return m_WorldSpace; }

    // The topmost raycast target of all canvases under a screen point: overlays first, the
    // highest sorting order first; among world-space canvases of one order the nearest.
    SceneObject* Raycast(Vec2 screenPoint);

    World& world() const { return *m_World; }

private:
    friend class UiCanvas;
    void Register(UiCanvas& canvas);
    void Unregister(UiCanvas& canvas);
    void SortCanvases();

    World* m_World;
    Vec2 m_ScreenSize{1280, 720};
    std::vector<Ref<UiCanvas>> m_Canvases;  // in the order they were enabled
    std::vector<UiCanvas*> m_Overlay, m_WorldSpace;
    std::unique_ptr<UiEventSystem> m_Events;
    Vec2 m_LastMouse{0};
};

}  // namespace sf
