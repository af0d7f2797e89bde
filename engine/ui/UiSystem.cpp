#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"

namespace sf {

UiSystem::UiSystem(World& world) : m_World(&world), m_Events(std::make_unique<UiEventSystem>(*this)) {}
UiSystem::~UiSystem() = default;

void UiSystem::Register(UiCanvas& canvas) {
    Ref<UiCanvas> ref(&canvas);
    if (std::find(m_Canvases.begin(), m_Canvases.end(), ref) == m_Canvases.end()) m_Canvases.push_back(ref);
}

void UiSystem::Unregister(UiCanvas& canvas) { std::erase(m_Canvases, Ref<UiCanvas>(&canvas)); }

void UiSystem::SetScreenSize(Vec2 size) {
    size = glm::max(size, Vec2(1));
    if (size == m_ScreenSize) return;
    m_ScreenSize = size;
    for (const Ref<UiCanvas>& c : m_Canvases) {
        if (UiCanvas* canvas = c.get()) {
            if (UiRect* r = canvas->GetComponent<UiRect>()) r->Apply(true);
        }
    }
}

void UiSystem::SortCanvases() {
    std::erase_if(m_Canvases, [](const Ref<UiCanvas>& c) { return !c; });
    m_Overlay.clear();
    m_WorldSpace.clear();
    for (const Ref<UiCanvas>& c : m_Canvases) {
        UiCanvas* canvas = c.get();
        (canvas->renderMode() == UiRenderMode::ScreenSpaceOverlay ? m_Overlay : m_WorldSpace).push_back(canvas);
    }
    const auto byOrder = [](const UiCanvas* a, const UiCanvas* b) { return a->sortingOrder() < b->sortingOrder(); };
    std::stable_sort(m_Overlay.begin(), m_Overlay.end(), byOrder);
    std::stable_sort(m_WorldSpace.begin(), m_WorldSpace.end(), byOrder);
}

void UiSystem::RefreshCanvases() {
    SortCanvases();
    for (UiCanvas* c : m_Overlay) c->Refresh();
    for (UiCanvas* c : m_WorldSpace) c->Refresh();
}

void UiSystem::OnFrameEnd(World&) { RefreshCanvases(); }

void UiSystem::OnSceneUnloaded(World&) {
    std::erase_if(m_Canvases, [](const Ref<UiCanvas>& c) { return !c; });
    m_Events->Reset();
}

SceneObject* UiSystem::Raycast(Vec2 screenPoint) {
    SortCanvases();
    for (auto it = m_Overlay.rbegin(); it != m_Overlay.rend(); ++it) {
        if (SceneObject* hit = (*it)->Raycast(screenPoint)) return hit;
    }
    SceneObject* best = nullptr;
    int bestOrder = 0;
    float bestDistance = 0;
    for (UiCanvas* c : m_WorldSpace) {
        float distance = 0;
        SceneObject* hit = c->Raycast(screenPoint, &distance);
        if (!hit) continue;
        if (!best || c->sortingOrder() > bestOrder || (c->sortingOrder() == bestOrder && distance < bestDistance)) {
            best = hit;
            bestOrder = c->sortingOrder();
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace sf
