// A choice among options: shows the chosen option's text and, when clicked, a list of all
// options below it (above when there is no room) on top of its canvas. Picking one closes
// the list; so does a press anywhere outside it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSelectable.h"

namespace sf {

class UiText;
class UiImage;

struct UiDropdownOption {
    std::string text;
    SpritePtr image;
};

class UiDropdown : public UiSelectable, public IUiPointerClickHandler {
public:
    std::vector<UiDropdownOption> options;  // call RefreshShownValue after editing
    Ref<UiText> captionText;
    Ref<UiImage> captionImage;
    Event<int> onValueChanged;

    // The look of the list.
    float itemHeight = 36;
    float itemFontSize = 20;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color chosenItemColor{0.8f, 0.88f, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};

    int value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(m_List); }
    void Show();
    void Hide();

    void OnPointerClick(const UiPointerEvent& e) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(int v, bool notify);

    int m_Value = 0;
    Ref<SceneObject> m_List, m_Blocker;
};

}  // namespace sf
