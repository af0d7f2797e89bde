/*
 * Keeps a chosen index into the options and builds the open list from ordinary UI objects under
 * the canvas's object, made anew by Show and destroyed by Hide. A click on the dropdown toggles
 * between the two; a click on an item hides the list and then sets the value, which refreshes the
 * caption and raises onValueChanged. The handle to the list doubles as the expanded state.
 */
#include "engine/ui/UiDropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace sf {

void UiDropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void UiDropdown::ClearOptions() {
    options.clear();
    // The value falls back to 0 without raising onValueChanged, even if another option was chosen.
    m_Value = 0;
    RefreshShownValue();
}

void UiDropdown::RefreshShownValue() {
    // The options are public and may have shrunk since the value was set; an index past the end
    // shows an empty caption and no image.
    const UiDropdownOption* chosen =
        m_Value >= 0 && m_Value < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(m_Value)] : nullptr;
    if (UiText* caption = captionText.get()) caption->SetText(chosen ? chosen->text : std::string());
    if (UiImage* image = captionImage.get()) {
        image->SetSprite(chosen ? chosen->image : nullptr);
        image->SetEnabled(chosen && chosen->image);
    }
}

void UiDropdown::Set(int v, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0. Setting the value it already has refreshes
    // nothing and raises no event.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == m_Value) return;
    m_Value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

void UiDropdown::OnEnabled() {
    UiSelectable::OnEnabled();
    RefreshShownValue();
}

void UiDropdown::OnDisabled() {
    // The list hangs under the canvas, not under the dropdown, so it would stay on screen if it
    // were not hidden here.
    Hide();
    UiSelectable::OnDisabled();
}

void UiDropdown::OnPointerClick(const UiPointerEvent& e) {
    if (e.button != 0 || !IsInteractable()) return;
    if (isExpanded()) Hide();
    else Show();
}

void UiDropdown::Show() {
    if (isExpanded() || options.empty()) return;
    UiCanvas* canvas = GetComponent<UiRect>()->canvas();
    if (!canvas) return;
    SceneObject& root = canvas->object();
    const UiRectF rootRect = canvas->GetComponent<UiRect>()->rect();
    const Ref<UiDropdown> self(this);

    // A transparent cover over the whole canvas under the list: a press on it closes the list.
    UiImage* blocker = ui::CreateImage(root, "Blocker", {0, 0}, {0, 0, 0, 0});
    blocker->GetComponent<UiRect>()->Stretch();
    blocker->object().AddComponent<UiButton>()->onClick.Subscribe([self] {
        if (UiDropdown* d = self.get()) d->Hide();
    });
    m_Blocker = &blocker->object();

    // The list, its top at the dropdown's bottom edge, as wide as the dropdown.
    const auto corners = GetComponent<UiRect>()->WorldCorners();
    const Transform& rt = root.transform();
    const Vec2 bottomLeft = Vec2(rt.InverseTransformPoint(corners[0]));
    const Vec2 topLeft = Vec2(rt.InverseTransformPoint(corners[1]));
    const float width = Vec2(rt.InverseTransformPoint(corners[3])).x - bottomLeft.x;
    const float height = itemHeight * static_cast<float>(options.size());
    // Below wins when the list fits there, and also when it fits on neither side. With the bottom
    // edge at 100, the canvas starting at 0 and items 36 high, two items (72) open below; three
    // (108) open above if there is room.
    const bool below = bottomLeft.y - height >= rootRect.y || topLeft.y + height > rootRect.y + rootRect.height;

    UiImage* list = ui::CreateImage(root, "Dropdown List", {width, height}, listColor);
    UiRect& listRect = *list->GetComponent<UiRect>();
    listRect.SetPivot(below ? Vec2(0, 1) : Vec2(0, 0));
    listRect.SetAnchoredPosition((below ? bottomLeft : topLeft) - rootRect.center());
    m_List = &list->object();

    for (std::size_t i = 0; i < options.size(); ++i) {
        const float top = -itemHeight * static_cast<float>(i);
        UiImage* item = ui::CreateImage(list->object(), "Item " + std::to_string(i), {width, itemHeight},
                                        static_cast<int>(i) == m_Value ? chosenItemColor : itemColor);
        UiRect& r = *item->GetComponent<UiRect>();
        r.SetAnchors({0, 1}, {0, 1});
        r.SetPivot({0, 1});
        r.SetAnchoredPosition({0, top});
        UiText* label = ui::CreateText(item->object(), "Label", options[i].text, itemFontSize, itemTextColor);
        ui::FillParent(label->object(), 8);
        label->SetAlignment(UiHAlign::Left, UiVAlign::Middle);
        const int index = static_cast<int>(i);
        item->object().AddComponent<UiButton>()->onClick.Subscribe([self, index] {
            if (UiDropdown* d = self.get()) {
                // Hiding first means that listeners of onValueChanged find the list already
                // closed.
                d->Hide();
                d->SetValue(index);
            }
        });
    }
}

void UiDropdown::Hide() {
    // Gone from the screen now, freed at the end of the frame.
    for (Ref<SceneObject>* part : {&m_List, &m_Blocker}) {
        if (SceneObject* o = part->get()) {
            o->SetActive(false);
            o->world().Destroy(o);
        }
        // Dropping the handle makes isExpanded() false at once, before the object is freed.
        part->reset();
    }
}

}  // namespace sf
