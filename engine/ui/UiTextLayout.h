// Lays a UTF-8 text out in a box: lines broken at newlines and, when wrapping, between words
// (inside a word only when the word alone is too wide); lines aligned left, centred or right
// and the block top, middle or bottom; lines that do not fit the height dropped when asked;
// best fit picks the largest whole font size in a range at which everything fits.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/UiFont.h"
#include "engine/ui/UiTypes.h"

namespace sf {

struct UiTextSettings {
    UiFontStyle style = UiFontStyle::Regular;
    float fontSize = 14;
    UiHAlign hAlign = UiHAlign::Left;
    UiVAlign vAlign = UiVAlign::Top;
    bool wrap = true;           // false: lines run past the box's width
    bool truncate = false;      // true: lines below the box are dropped
    float lineSpacing = 1.0f;   // multiplies the font's line height between baselines
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
};

struct UiLaidGlyph {
    int slot = 0;
    float x = 0;         // pen position on the baseline
    float baseline = 0;
    std::uint32_t byte = 0;  // where its character starts in the text
};

struct UiTextLine {
    std::uint32_t firstGlyph = 0, glyphCount = 0;
    std::uint32_t byteBegin = 0, byteEnd = 0;  // the characters of the line, breaking space excluded
    float x = 0;         // where the line starts after alignment
    float width = 0;     // trailing spaces not counted
    float baseline = 0;
};

// Positions are relative to the box's top-left corner, x right and y up (so inside the box
// y is negative).
struct UiTextLayout {
    float fontSize = 0;     // the size used (the best-fit result when best fit is on)
    std::vector<UiLaidGlyph> glyphs;
    std::vector<UiTextLine> lines;
    float width = 0;        // of the widest line
    float height = 0;       // from the first line's top to the last line's bottom
    bool fits = true;       // nothing dropped, no word broken, no line wider than the box

    // Scratch space, kept to avoid allocating on every layout.
    struct Char {
        char32_t cp;
        int slot;
        std::uint32_t byte;
    };
    std::vector<Char> chars;
    struct Break {
        std::uint32_t begin, end, next;
        float width;
    };
    std::vector<Break> breaks;
};

void LayoutText(const UiFontAtlas& atlas, std::string_view text, const UiTextSettings& settings, Vec2 box,
                UiTextLayout& out);

}  // namespace sf
