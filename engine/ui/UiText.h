// A text in the element's rectangle, drawn from the UI font atlas. Texts let pointers
// through to what is under them unless raycastTarget is set.
#pragma once

#include <string>

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTextLayout.h"

namespace sf {

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text);
    const UiTextSettings& settings() const { return m_Settings; }
    void SetSettings(const UiTextSettings& settings);

    // Shorthands for one setting each.
    void SetFontSize(float size);
    void SetFontStyle(UiFontStyle style);
    void SetAlignment(UiHAlign h, UiVAlign v);
    // Wrap at the rectangle's width, and drop lines below it (false: let them run over).
    void SetOverflow(bool wrap, bool truncate);
    void SetBestFit(bool on, float minSize, float maxSize);
    void SetLineSpacing(float spacing);

    // The layout for the current rectangle, in the element's own space (see rect()).
    const UiTextLayout& layout();
    // The text's size when laid out without wrapping (what a rectangle needs to fit it).
    Vec2 PreferredSize() const;
    // Where a caret before the character at `byte` stands: its foot on the baseline, in
    // the element's own space, and the line's height.
    Vec2 CaretPosition(std::size_t byte, float* lineHeight = nullptr);
    // The byte index of the character boundary nearest a point in the element's own space.
    std::size_t ByteAt(Vec2 local);

    TexturePtr texture() const override;

protected:
    void PopulateMesh(UiMeshBuilder& mesh) override;
    // Room for the text as it is or a line of kRoomForGlyphs characters, whichever is longer:
    // read-outs that grow (a distance, a count) then lay out in place.
    void ReserveMesh(UiMeshBuilder& mesh) override;

private:
    void Changed();

    std::string m_Text;
    UiTextSettings m_Settings;
    UiTextLayout m_Layout;
    UiRectF m_LayoutRect;
    bool m_LayoutDirty = true;
};

}  // namespace sf
