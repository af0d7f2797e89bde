/*
 * Works out what the canvas groups on an object and its ancestors add up to: alphas are
 * multiplied, interactable flags must all be true. With no live group on the way up the answers
 * are 1 and true.
 */
#include "engine/ui/UiCanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace sf {

namespace {
// Calls `visit` with every live group from `object` up to the first that ignores its parents.
template <class F>
void ForEachGroupUp(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const UiCanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            visit(*g);
            // The flag ends the walk only after this object's components are done, so a group
            // beside this one still counts.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float UiCanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1;
    ForEachGroupUp(object, [&](const UiCanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool UiCanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    ForEachGroupUp(object, [&](const UiCanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

}  // namespace sf
