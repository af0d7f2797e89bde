/*
 * Edits a UTF-8 string at a byte caret and mirrors it into a text component. Selection drives the
 * focus: the activate and deactivate methods only change what the event system has selected, while
 * OnSelect and OnDeselect switch m_Focused, and typing, keys and clicks are ignored without it.
 * Edits change m_Text and m_Caret first, then refresh the shown text, then raise onValueChanged.
 * OnUpdate places the caret again on each update while focused, so the handlers needn't move it
 * themselves.
 */
#include "engine/ui/UiInputField.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace sf {

namespace {

// Steps back over continuation bytes (10xxxxxx) to the byte that starts the character. From index
// 2 in a string of one two-byte character it passes index 1 and returns 0.
std::size_t PreviousBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

std::size_t NextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    // DecodeUtf8 moves i past the character it reads; the decoded value isn't needed.
    DecodeUtf8(s, i);
    return i;
}

}  // namespace

// Filters into a separate string and compares that with the old text, so a value that differs only
// in dropped control characters or in what lies past the limit raises no event. contentType isn't
// consulted here, only for typed text.
void UiInputField::Set(std::string_view text, bool notify) {
    std::string filtered;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = DecodeUtf8(text, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (cp < 0x20) continue;
        AppendUtf8(filtered, cp);
        ++count;
    }
    if (filtered == m_Text) return;
    m_Text = std::move(filtered);
    m_Caret = std::min(m_Caret, m_Text.size());
    ShowText();
    if (notify) onValueChanged.Invoke(m_Text);
}

std::size_t UiInputField::Length() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_Text.size(); ++n) DecodeUtf8(m_Text, i);
    return n;
}

bool UiInputField::Accepts(char32_t cp) const {
    if (cp < 0x20 || cp == 0x7F) return false;
    const bool digit = cp >= U'0' && cp <= U'9';
    switch (contentType) {
        case UiContentType::IntegerNumber:
            // The answer depends on the caret and the present text, so characters must be tested
            // one by one as they go in. Typing "-5-" into an empty field keeps "-5": the second
            // minus finds the caret at 2.
            return digit || (cp == U'-' && m_Caret == 0 && m_Text.find('-') == std::string::npos);
        case UiContentType::DecimalNumber:
            return digit || (cp == U'-' && m_Caret == 0 && m_Text.find('-') == std::string::npos) ||
                   (cp == U'.' && m_Text.find('.') == std::string::npos);
        case UiContentType::Standard:
        case UiContentType::Password: return true;
    }
    return false;
}

void UiInputField::ShowText() {
    if (UiText* t = textComponent.get()) {
        if (contentType == UiContentType::Password) {
            std::string dots;
            // PlaceCaret counts on this dot being three bytes long; another character here needs
            // its factor changed too.
            for (std::size_t i = 0; i < Length(); ++i) AppendUtf8(dots, U'\u2022');
            t->SetText(dots);
        } else {
            t->SetText(m_Text);
        }
    }
    if (UiGraphic* p = placeholder.get()) p->SetEnabled(m_Text.empty());
}

void UiInputField::ActivateInputField() {
    if (!IsInteractable()) return;
    world().System<UiSystem>().events().SetSelected(&object());
}

void UiInputField::DeactivateInputField() {
    UiEventSystem& events = world().System<UiSystem>().events();
    // Clears the selection only when it is this field's, so disabling one field doesn't end
    // editing in another.
    if (events.selected() == &object()) events.SetSelected(nullptr);
}

void UiInputField::OnSelect() {
    if (!IsInteractable()) return;
    m_Focused = true;
    m_Caret = m_Text.size();
    m_BlinkStart = world().realTime();
    PlaceCaret(true);
}

void UiInputField::OnDeselect() {
    // A field selected while not interactable never gained focus, so it raises no onEndEdit.
    if (!m_Focused) return;
    // Cleared before the event, so handlers already see isFocused() as false.
    m_Focused = false;
    PlaceCaret(false);
    onEndEdit.Invoke(m_Text);
}

void UiInputField::OnPointerClick(const UiPointerEvent& e) {
    // A password shows dots, so a byte index found in the shown text wouldn't fit m_Text.
    if (!m_Focused || contentType == UiContentType::Password) return;
    UiText* t = textComponent.get();
    Vec2 local;
    if (!t || !t->GetComponent<UiRect>()->ScreenPointToLocal(e.position, local)) return;
    m_Caret = std::min(t->ByteAt(local), m_Text.size());
    m_BlinkStart = world().realTime();
}

void UiInputField::OnTextInput(std::string_view utf8) {
    if (!m_Focused) return;
    std::string before = m_Text;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (!Accepts(cp)) continue;
        // A refused character is skipped and the rest still tried, but a full field ends the loop.
        // Length() is taken anew because each insertion changes it.
        if (characterLimit > 0 && Length() >= static_cast<std::size_t>(characterLimit)) break;
        std::string bytes;
        AppendUtf8(bytes, cp);
        m_Text.insert(m_Caret, bytes);
        m_Caret += bytes.size();
    }
    m_BlinkStart = world().realTime();
    if (m_Text == before) return;
    ShowText();
    onValueChanged.Invoke(m_Text);
}

void UiInputField::OnKey(UiKey key) {
    if (!m_Focused) return;
    const std::string before = m_Text;
    switch (key) {
        case UiKey::Backspace:
            if (m_Caret > 0) {
                const std::size_t from = PreviousBoundary(m_Text, m_Caret);
                // The caret moves to the start of the erased character, so it stays on a character
                // boundary.
                m_Text.erase(from, m_Caret - from);
                m_Caret = from;
            }
            break;
        case UiKey::Delete:
            if (m_Caret < m_Text.size()) m_Text.erase(m_Caret, NextBoundary(m_Text, m_Caret) - m_Caret);
            break;
        case UiKey::Left: m_Caret = PreviousBoundary(m_Text, m_Caret); break;
        case UiKey::Right: m_Caret = NextBoundary(m_Text, m_Caret); break;
        case UiKey::Home: m_Caret = 0; break;
        case UiKey::End: m_Caret = m_Text.size(); break;
        case UiKey::Enter:
        case UiKey::Escape:
        // Returns before the comparison below: the text is kept as typed, for Escape too, and
        // OnDeselect raises onEndEdit.
        case UiKey::Tab: DeactivateInputField(); return;
    }
    m_BlinkStart = world().realTime();
    if (m_Text == before) return;
    ShowText();
    onValueChanged.Invoke(m_Text);
}

void UiInputField::OnEnabled() {
    UiSelectable::OnEnabled();
    ShowText();
}

void UiInputField::OnDisabled() {
    // Ends the edit first, while the base class hasn't yet handled the disabling.
    DeactivateInputField();
    UiSelectable::OnDisabled();
}

void UiInputField::OnUpdate() {
    UpdateTint();
    if (!m_Focused) return;
    const double phase = std::fmod(world().realTime() - m_BlinkStart, static_cast<double>(caretBlinkPeriod));
    // With a period of 1 the caret shows at 0.3 seconds and hides at 0.7; edits reset
    // m_BlinkStart, so it shows right after a key. A period of 0 makes fmod return NaN, but the
    // first test then keeps the caret shown without using it.
    PlaceCaret(caretBlinkPeriod <= 0 || phase < caretBlinkPeriod * 0.5);
}

void UiInputField::PlaceCaret(bool visible) {
    UiText* t = textComponent.get();
    SceneObject* caret = m_CaretObject.get();
    if (!t) return;
    if (!caret) {
        // The caret object is made the first time it has to show, as a child of the text, so a
        // field never focused has none.
        if (!visible) return;
        UiImage* image = ui::CreateImage(t->object(), "Caret", {caretWidth, 10}, caretColor);
        // Otherwise the caret could take presses meant for the field.
        image->raycastTarget = false;
        caret = &image->object();
        m_CaretObject = caret;
    }
    if (caret->activeSelf() != visible) caret->SetActive(visible);
    if (!visible) return;
    // The caret stands on the text's line, from its descent to its ascent.
    float lineHeight = 0;
    std::size_t shown = m_Caret;
    if (contentType == UiContentType::Password) {  // one three-byte dot per character
        std::size_t chars = 0;
        for (std::size_t i = 0; i < m_Caret; ++chars) DecodeUtf8(m_Text, i);
        // Turns a byte index in m_Text into one in the dots: after a two-byte and a one-byte
        // character the caret is at 3, which is 2 characters and so 6 bytes of dots.
        shown = chars * 3;
    }
    const Vec2 foot = t->CaretPosition(shown, &lineHeight);
    const float descent = UiFontAtlas::Default().font(t->settings().style).Descent(t->layout().fontSize);
    UiRect& r = *caret->GetComponent<UiRect>();
    // The pivot at the bottom middle lets the caret rise from the foot point and centres its width
    // on it.
    r.SetPivot({0.5f, 0});
    r.SetSizeDelta({caretWidth, lineHeight});
    r.SetAnchoredPosition(Vec2(foot.x, foot.y + descent) - t->rect().center());
    if (UiGraphic* g = caret->GetComponent<UiGraphic>()) g->SetColor(caretColor);
}

}  // namespace sf
