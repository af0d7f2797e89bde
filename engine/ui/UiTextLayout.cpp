/*
 * Decodes a text into characters, splits them into lines and places a glyph for each one kept.
 * LayoutText fills out.chars once; LayoutAt then runs for a given size, calling BreakLines for the
 * line ranges and aligning the result in the box. Best fit repeats LayoutAt over whole sizes on
 * the same characters and steers by the fits flag it returns.
 */
#include "engine/ui/UiTextLayout.h"

#include <cmath>

namespace sf {

namespace {

constexpr float kSlack = 0.01f;  // a line exactly as wide as the box fits

// Splits the characters into lines; returns false when a word had to be broken.
bool BreakLines(const UiFont& font, float size, bool wrap, float boxWidth, UiTextLayout& out) {
    // Each round of the outer loop adds one break: characters begin up to but not including end,
    // with next as the start of the following line. An empty text therefore still gives one empty
    // line.
    out.breaks.clear();
    const auto& c = out.chars;
    const std::uint32_t n = static_cast<std::uint32_t>(c.size());
    const auto advanceOf = [&](int previous, std::uint32_t k) {
        return font.Kerning(previous, c[k].slot, size) + font.Advance(c[k].slot, size);
    };
    bool wordsWhole = true;
    std::uint32_t start = 0;
    while (true) {
        float x = 0;
        int previous = -1;
        std::uint32_t run = start;  // first space of the line's last run of spaces; start when none
        float widthAtRun = 0;
        std::uint32_t j = start;
        bool broke = false;
        while (j < n && c[j].cp != U'\n') {
            const float advance = advanceOf(previous, j);
            // Spaces never trigger a break, so they may hang over the edge. The j > start test
            // keeps at least one character on each line; without it a box narrower than a
            // character would loop forever.
            if (wrap && c[j].cp != U' ' && x + advance > boxWidth + kSlack && j > start) {
                if (run > start) {  // back to the last gap between words
                    std::uint32_t next = run;
                    while (next < n && c[next].cp == U' ') ++next;
                    // With characters 10 wide, no kerning and a box of 50, "abc defg" overflows at
                    // "e" and goes back to the space: the break is {0, 3, 4, 30} and the next line
                    // starts at "d".
                    out.breaks.push_back({start, run, next, widthAtRun});
                    start = next;
                } else {            // one word wider than the box
                    wordsWhole = false;
                    out.breaks.push_back({start, j, j, x});
                    start = j;
                }
                broke = true;
                break;
            }
            // Only the first space of a run is recorded, with the width before it. Spaces at the
            // start of a line do not count as a gap to break at.
            if (c[j].cp == U' ' && j > start && c[j - 1].cp != U' ') {
                run = j;
                widthAtRun = x;
            }
            x += advance;
            previous = c[j].slot;
            ++j;
        }
        if (broke) continue;
        // End of the text or a newline. Trailing spaces do not count in the width.
        std::uint32_t last = j;
        while (last > start && c[last - 1].cp == U' ') --last;
        float width = x;
        // The width is measured again without the trailing spaces, but the break still ends at j,
        // so those spaces keep their glyphs and a caret can stand after them.
        if (last != j) {
            width = 0;
            int prev = -1;
            for (std::uint32_t k = start; k < last; ++k) {
                width += advanceOf(prev, k);
                prev = c[k].slot;
            }
        }
        out.breaks.push_back({start, j, j + 1, width});
        // A newline at the very end does not stop the loop here, so it is followed by one more,
        // empty line.
        if (j >= n) break;
        start = j + 1;
    }
    return wordsWhole;
}

// Lays out at one size; returns whether everything fits.
bool LayoutAt(const UiFont& font, float size, std::string_view text, const UiTextSettings& s, Vec2 box,
              UiTextLayout& out) {
    out.fontSize = size;
    out.glyphs.clear();
    out.lines.clear();
    const bool wordsWhole = BreakLines(font, size, s.wrap, box.x, out);

    const float lineHeight = font.LineHeight(size);
    const float step = lineHeight * s.lineSpacing;
    std::size_t kept = out.breaks.size();
    if (s.truncate) {
        // Counts the lines whose bottom is inside the box: with line height and step 20 and a box
        // 50 high, 20 and 40 fit but 60 does not, so two are kept.
        kept = 0;
        while (kept < out.breaks.size() && static_cast<float>(kept) * step + lineHeight <= box.y + kSlack) ++kept;
    }
    // The zero case is split off because kept is unsigned and kept - 1 would wrap round.
    const float blockHeight = kept == 0 ? 0.0f : static_cast<float>(kept - 1) * step + lineHeight;
    float top = 0;
    // Offsets are negative because y points up: a block of 40 in a box of 100 starts at -30 in the
    // middle and -60 at the bottom. A block taller than the box gets a positive top and sticks out
    // above.
    if (s.vAlign == UiVAlign::Middle) top = -(box.y - blockHeight) * 0.5f;
    if (s.vAlign == UiVAlign::Bottom) top = -(box.y - blockHeight);

    out.width = 0;
    out.height = blockHeight;
    for (std::size_t li = 0; li < kept; ++li) {
        const auto& b = out.breaks[li];
        UiTextLine line;
        line.width = b.width;
        line.baseline = top - font.Ascent(size) - static_cast<float>(li) * step;
        line.x = s.hAlign == UiHAlign::Left     ? 0.0f
                 : s.hAlign == UiHAlign::Center ? (box.x - b.width) * 0.5f
                                                : box.x - b.width;
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        // An empty last line begins past the last character, so its byte position falls back to
        // the end of the text.
        line.byteBegin = b.begin < out.chars.size() ? out.chars[b.begin].byte : static_cast<std::uint32_t>(text.size());
        line.byteEnd = b.end < out.chars.size() ? out.chars[b.end].byte : static_cast<std::uint32_t>(text.size());
        float x = line.x;
        int previous = -1;
        for (std::uint32_t k = b.begin; k < b.end; ++k) {
            const auto& ch = out.chars[k];
            x += font.Kerning(previous, ch.slot, size);
            out.glyphs.push_back({ch.slot, x, line.baseline, ch.byte});
            x += font.Advance(ch.slot, size);
            previous = ch.slot;
        }
        line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    }
    // Without truncation all lines are kept, so the height has to be tested as well.
    const bool allLines = kept == out.breaks.size() && blockHeight <= box.y + kSlack;
    out.fits = allLines && wordsWhole && out.width <= box.x + kSlack;
    return out.fits;
}

}  // namespace

void LayoutText(const UiFontAtlas& atlas, std::string_view text, const UiTextSettings& s, Vec2 box,
                UiTextLayout& out) {
    const UiFont& font = atlas.font(s.style);
    out.chars.clear();
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t byte = static_cast<std::uint32_t>(i);
        const char32_t cp = DecodeUtf8(text, i);
        // Carriage returns are skipped, but byte offsets still count them, so positions stay valid
        // in the original text.
        if (cp == U'\r') continue;
        out.chars.push_back({cp, cp == U'\n' ? -1 : font.Slot(cp), byte});
    }
    if (!s.bestFit) {
        LayoutAt(font, s.fontSize, text, s, box, out);
        return;
    }
    // The largest whole size that fits; the smallest when none does.
    int lo = static_cast<int>(std::ceil(s.minSize)), hi = static_cast<int>(std::floor(s.maxSize));
    if (hi < lo) hi = lo;
    int best = lo;
    // Binary search, which relies on smaller sizes fitting whenever a larger one does. For 10 to
    // 40 it tries 25 first, then 33 if that fit or 17 if not.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (LayoutAt(font, static_cast<float>(mid), text, s, box, out)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried need not be the best one, and each trial overwrites out, so the chosen
    // size is laid out once more.
    LayoutAt(font, static_cast<float>(best), text, s, box, out);
}

}  // namespace sf
