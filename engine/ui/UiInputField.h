// A one-line text the player types. Pressing it selects it and starts editing (the platform
// shows its keyboard); typed text goes in at the caret up to the character limit; Enter, or
// selecting something else, ends editing and raises onEndEdit.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace sf {

class UiText;

enum class UiContentType { Standard, IntegerNumber, DecimalNumber, Password };

class UiInputField : public UiSelectable, public IUiPointerClickHandler, public IUiTextInputHandler {
public:
    Ref<UiText> textComponent;
    Ref<UiGraphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;      // in characters; 0 for none
    UiContentType contentType = UiContentType::Standard;
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    float caretWidth = 2;
    float caretBlinkPeriod = 1.0f;  // real seconds, half shown and half hidden

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    bool isFocused() const { return m_Focused; }
    std::size_t caretPosition() const { return m_Caret; }  // a byte index into text()
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(const UiPointerEvent& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Set(std::string_view text, bool notify);
    bool Accepts(char32_t cp) const;
    std::size_t Length() const;  // in characters
    void ShowText();
    void PlaceCaret(bool visible);

    std::string m_Text;
    std::size_t m_Caret = 0;
    bool m_Focused = false;
    double m_BlinkStart = 0;
    Ref<SceneObject> m_CaretObject;
};

}  // namespace sf
