// Settings for a whole branch of the UI: its transparency (multiplied down the tree, so a
// group at 0.5 inside a group at 0.5 draws at 0.25), whether its controls can be used and
// whether it catches pointers at all. A group that ignores its parents starts afresh.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace sf {

class UiCanvasGroup : public UiBehaviour {
public:
    UiCanvasGroup() : UiBehaviour(Kind::Group) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The alpha the groups on and above `object` give it.
    static float AlphaAt(const SceneObject& object);
    // Whether the groups on and above `object` let its controls be used.
    static bool InteractableAt(const SceneObject& object);
};

// Clips everything below it (and itself) to its rectangle, for drawing and for pointers.
class UiMask : public UiBehaviour {
public:
    UiMask() : UiBehaviour(Kind::Mask) {}
};

}  // namespace sf
