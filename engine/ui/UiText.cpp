/*
 * Holds a string with its settings, lays it out on demand and turns the laid-out glyphs into
 * textured rectangles. Setters only mark the layout dirty through Changed; the work happens in
 * layout(), which the mesh, caret and hit-test methods call first so that they read current lines
 * and glyphs. Those methods share m_LayoutRect and convert between the layout's top-left origin
 * and the element's own space.
 */
#include "engine/ui/UiText.h"

#include <algorithm>

#include <cmath>

namespace sf {

void UiText::Changed() {
    m_LayoutDirty = true;
    SetDirty();
}

void UiText::SetText(std::string_view text) {
    // Setting the same text again, as a read-out might do each frame, costs a comparison and no
    // new layout.
    if (text == m_Text) return;
    m_Text.assign(text);
    Changed();
}

void UiText::SetSettings(const UiTextSettings& s) {
    m_Settings = s;
    Changed();
}

void UiText::SetFontSize(float size) {
    if (size == m_Settings.fontSize) return;
    m_Settings.fontSize = size;
    Changed();
}

void UiText::SetFontStyle(UiFontStyle style) {
    if (style == m_Settings.style) return;
    m_Settings.style = style;
    Changed();
}

void UiText::SetAlignment(UiHAlign h, UiVAlign v) {
    if (h == m_Settings.hAlign && v == m_Settings.vAlign) return;
    m_Settings.hAlign = h;
    m_Settings.vAlign = v;
    Changed();
}

void UiText::SetOverflow(bool wrap, bool truncate) {
    if (wrap == m_Settings.wrap && truncate == m_Settings.truncate) return;
    m_Settings.wrap = wrap;
    m_Settings.truncate = truncate;
    Changed();
}

void UiText::SetBestFit(bool on, float minSize, float maxSize) {
    m_Settings.bestFit = on;
    m_Settings.minSize = minSize;
    m_Settings.maxSize = maxSize;
    Changed();
}

void UiText::SetLineSpacing(float spacing) {
    if (spacing == m_Settings.lineSpacing) return;
    m_Settings.lineSpacing = spacing;
    Changed();
}

TexturePtr UiText::texture() const { return UiFontAtlas::Default().texture(); }

const UiTextLayout& UiText::layout() {
    const UiRectF r = rect();
    // Comparing the rectangle catches a resize or move that never went through Changed. The result
    // is written into m_Layout in place, so a reference returned earlier shows the new contents.
    if (m_LayoutDirty || !(r == m_LayoutRect)) {
        m_LayoutRect = r;
        m_LayoutDirty = false;
        LayoutText(UiFontAtlas::Default(), m_Text, m_Settings, r.size(), m_Layout);
    }
    return m_Layout;
}

Vec2 UiText::PreferredSize() const {
    UiTextSettings s = m_Settings;
    s.wrap = false;
    s.truncate = false;
    s.bestFit = false;
    UiTextLayout l;
    // A zero box does no harm here: with wrapping, truncation and best fit off it affects only
    // alignment and the fits flag, neither of which is returned. The local layout leaves the
    // cached one untouched, and the size is that of fontSize, not of a best-fit result.
    LayoutText(UiFontAtlas::Default(), m_Text, s, Vec2(0), l);
    return {l.width, l.height};
}

void UiText::ReserveMesh(UiMeshBuilder& mesh) {
    constexpr std::size_t kRoomForGlyphs = 24;
    constexpr std::size_t kRoomForLines = 4;
    const std::size_t room = std::max(m_Text.size(), kRoomForGlyphs);
    m_Text.reserve(room);
    m_Layout.glyphs.reserve(room);
    m_Layout.chars.reserve(room + 1);
    // A text of n characters can give n + 1 lines, as when it is all newlines: two newlines make
    // three.
    m_Layout.breaks.reserve(room + 1);
    m_Layout.lines.reserve(kRoomForLines);
    mesh.Reserve(room * 4, room * 6);
}

void UiText::PopulateMesh(UiMeshBuilder& mesh) {
    const UiTextLayout& l = layout();
    const UiFont& font = UiFontAtlas::Default().font(m_Settings.style);
    const UiRectF r = m_LayoutRect;
    // The layout measures from the top-left corner with y up, while r.y is the bottom edge. With y
    // = 0 and height 20 the top is 20, and a baseline of -12 lands at 8.
    const Vec2 topLeft{r.x, r.y + r.height};
    const float size = l.fontSize;
    const Color c = color();
    for (const UiLaidGlyph& g : l.glyphs) {
        float scale = 1;
        const UiGlyphBitmap& b = font.Bitmap(g.slot, size * pixelScale(), scale);
        if (b.size.x <= 0) continue;
        // Bitmap pixels to UI units: to pixels of the drawn size, then back through the canvas scale.
        const float k = scale / pixelScale();
        const Vec2 at = topLeft + Vec2(g.x, g.baseline) + b.offset * k;
        mesh.AddRect({at.x, at.y, b.size.x * k, b.size.y * k}, c, b.uvMin, b.uvMax);
    }
}

Vec2 UiText::CaretPosition(std::size_t byte, float* lineHeight) {
    const UiTextLayout& l = layout();
    const UiFont& font = UiFontAtlas::Default().font(m_Settings.style);
    const Vec2 topLeft{m_LayoutRect.x, m_LayoutRect.y + m_LayoutRect.height};
    if (lineHeight) *lineHeight = font.LineHeight(l.fontSize);
    // Even an empty text has one line, so there are none only when truncation dropped them all.
    // The caret then stands at the top of the box, aligned horizontally only.
    if (l.lines.empty()) {
        float x = 0;
        if (m_Settings.hAlign == UiHAlign::Center) x = m_LayoutRect.width * 0.5f;
        if (m_Settings.hAlign == UiHAlign::Right) x = m_LayoutRect.width;
        return topLeft + Vec2(x, -font.Ascent(l.fontSize));
    }
    // The line holding the byte (the last one whose start is not after it).
    const UiTextLine* line = &l.lines.front();
    // With lines starting at bytes 0 and 6, byte 5 belongs to the first line and byte 6 to the
    // second.
    for (const UiTextLine& candidate : l.lines) {
        if (candidate.byteBegin <= byte) line = &candidate;
    }
    float x = line->x;
    for (std::uint32_t i = 0; i < line->glyphCount; ++i) {
        const UiLaidGlyph& g = l.glyphs[line->firstGlyph + i];
        // Stops at the first character starting at or after the byte, so an index inside a
        // multi-byte character moves on to the next one. If none is found, x is left at the end of
        // the last glyph.
        if (g.byte >= byte) {
            x = g.x;
            break;
        }
        x = g.x + font.Advance(g.slot, l.fontSize);
    }
    return topLeft + Vec2(x, line->baseline);
}

std::size_t UiText::ByteAt(Vec2 local) {
    const UiTextLayout& l = layout();
    if (l.lines.empty()) return m_Text.size();
    const UiFont& font = UiFontAtlas::Default().font(m_Settings.style);
    const Vec2 p = local - Vec2(m_LayoutRect.x, m_LayoutRect.y + m_LayoutRect.height);
    const float half = font.LineHeight(l.fontSize) * 0.5f;
    const UiTextLine* line = &l.lines.front();
    float best = INFINITY;
    for (const UiTextLine& candidate : l.lines) {
        // A quarter of the line height above the baseline stands for the line's middle. The
        // nearest line wins, so points above or below the text still pick one.
        const float d = std::fabs(p.y - (candidate.baseline + half * 0.5f));
        if (d < best) {
            best = d;
            line = &candidate;
        }
    }
    for (std::uint32_t i = 0; i < line->glyphCount; ++i) {
        const UiLaidGlyph& g = l.glyphs[line->firstGlyph + i];
        // The middle of the glyph divides the two boundaries: for a glyph at 10 with an advance of
        // 8, points left of 14 give the byte before it.
        if (p.x < g.x + font.Advance(g.slot, l.fontSize) * 0.5f) return g.byte;
    }
    return line->byteEnd;
}

}  // namespace sf
