// Builds common UI trees in code: a canvas, plain elements and the standard controls with
// their parts wired up. Each returns the main component; its object is named `name`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvas.h"

namespace sf {

class World;
class SceneObject;
class UiImage;
class UiText;
class UiButton;
class UiToggle;
class UiSlider;
class UiDropdown;
class UiInputField;
class UiScrollView;

namespace ui {

UiCanvas* CreateCanvas(World& world, std::string name, UiRenderMode mode = UiRenderMode::ScreenSpaceOverlay);
// A child with a rectangle of `size` at `position` from the parent's centre.
SceneObject* CreateElement(SceneObject& parent, std::string name, Vec2 size = {100, 100}, Vec2 position = {0, 0});
UiImage* CreateImage(SceneObject& parent, std::string name, Vec2 size, Color color = {1, 1, 1, 1},
                     SpritePtr sprite = nullptr);
UiText* CreateText(SceneObject& parent, std::string name, std::string_view text, float fontSize = 20,
                   Color color = {0.1f, 0.1f, 0.1f, 1});
// A background image with a centred label filling it.
UiButton* CreateButton(SceneObject& parent, std::string name, std::string_view label, Vec2 size = {160, 40});
// A box with a check mark and a label to its right.
UiToggle* CreateToggle(SceneObject& parent, std::string name, std::string_view label, Vec2 size = {160, 30});
// A track ("Background"), a fill ("Fill Area/Fill") and a handle ("Handle Slide Area/Handle").
UiSlider* CreateSlider(SceneObject& parent, std::string name, Vec2 size = {160, 20});
UiDropdown* CreateDropdown(SceneObject& parent, std::string name, const std::vector<std::string>& options,
                           Vec2 size = {160, 40});
UiInputField* CreateInputField(SceneObject& parent, std::string name, std::string_view placeholder,
                               Vec2 size = {200, 40});
// A masked viewport filling the view and a "Content" rectangle to put items in.
UiScrollView* CreateScrollView(SceneObject& parent, std::string name, Vec2 size, Vec2 contentSize);

// The element a text fills: the parent's whole rectangle less `inset` on every side.
void FillParent(SceneObject& element, float inset = 0);

}  // namespace ui
}  // namespace sf
