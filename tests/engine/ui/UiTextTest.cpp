/*
 * Tests text from font metrics to finished quads. Expected widths and baselines are computed from
 * the font's own units, so strings of zeros give exact numbers. The atlas and its fonts come
 * first, then LayoutText, which takes settings and a box and fills in lines, glyphs, the font size
 * used and whether the text fits, and last UiText, which turns a string into a mesh and answers
 * caret queries.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiFont.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace sf {
namespace {

// DejaVu Sans: 2048 units to the em, digits 1303 wide, ascent 1901, descent 483.
constexpr float kDigit = 1303.0f / 2048.0f;
constexpr float kAscent = 1901.0f / 2048.0f;
// Descent counts as a positive depth below the baseline, so a line at size 20 is 2384 / 2048 * 20
// = 23.28 high.
constexpr float kLine = (1901.0f + 483.0f) / 2048.0f;

const UiFontAtlas& Atlas() { return UiFontAtlas::Default(); }
const UiFont& Regular() { return Atlas().font(UiFontStyle::Regular); }

// The offsets count bytes of the source text, not characters, and byteEnd is exclusive.
std::string LineText(std::string_view text, const UiTextLine& line) {
    return std::string(text.substr(line.byteBegin, line.byteEnd - line.byteBegin));
}

TEST(UiFontAtlas, HoldsEveryCharacterTheGameShows) {
    const std::u32string wanted = U"∞×•°%←↑→↓✓▲▼€…–—éÄñßü0Az~";
    Texture& atlas = *Atlas().texture();
    atlas.EnsurePicture();  // painted again if an earlier draw let the bytes go
    for (char32_t cp : wanted) {
        SCOPED_TRACE(static_cast<unsigned>(cp));
        ASSERT_TRUE(Regular().Has(cp));
        for (UiFontStyle style : {UiFontStyle::Regular, UiFontStyle::Bold}) {
            float scale = 0;
            const UiGlyphBitmap& b = Atlas().font(style).Bitmap(Atlas().Slot(cp), 32, scale);
            ASSERT_GT(b.size.x, 0);
            // Its picture in the atlas has ink.
            int inked = 0;
            // UV times the atlas size gives the bitmap's corner in pixels. Asking for more than 10
            // pixels above half opacity catches a slot that was reserved but never painted.
            const int x0 = static_cast<int>(b.uvMin.x * atlas.width()), y0 = static_cast<int>(b.uvMin.y * atlas.height());
            for (int y = y0; y < y0 + static_cast<int>(b.size.y); ++y)
                for (int x = x0; x < x0 + static_cast<int>(b.size.x); ++x) inked += atlas.AlphaAt(x, y) > 128;
            EXPECT_GT(inked, 10);
        }
    }
    EXPECT_FALSE(Regular().Has(U'\u4E00')) << "no CJK in the atlas";
    EXPECT_EQ(Regular().Slot(U'\u4E00'), Regular().Slot(U'?')) << "missing characters draw as '?'";
    // The white spot is opaque white (the atlas is white throughout, its shapes in the alpha:
    // a byte a pixel).
    ASSERT_TRUE(atlas.alphaOnly());
    EXPECT_EQ(atlas.alpha().size(), static_cast<std::size_t>(atlas.width()) * atlas.height());
    const Vec2 white = Atlas().whiteUv() * Vec2(atlas.width(), atlas.height());
    EXPECT_EQ(atlas.AlphaAt(static_cast<int>(white.x), static_cast<int>(white.y)), 255);
}

TEST(UiFont, MeasuresAdvancesWithKerning) {
    EXPECT_NEAR(Regular().MeasureWidth("000", 20), 3 * kDigit * 20, 1e-3f);
    EXPECT_NEAR(Regular().MeasureWidth("000", 40), 2 * Regular().MeasureWidth("000", 20), 1e-3f);
    const float apart = Regular().MeasureWidth("A", 30) + Regular().MeasureWidth("V", 30);
    // Kerning has to take off more than a whole unit at size 30, so a rounding difference cannot
    // pass for it.
    EXPECT_LT(Regular().MeasureWidth("AV", 30), apart - 1.0f) << "A and V tuck together";
    EXPECT_GT(Atlas().font(UiFontStyle::Bold).MeasureWidth("000", 20), Regular().MeasureWidth("000", 20));
    EXPECT_NEAR(Regular().LineHeight(10), kLine * 10, 1e-4f);
}

struct AlignCase {
    UiHAlign h;
    UiVAlign v;
    float x, baseline;  // of the line, in a 200 x 100 box at size 20
};

TEST(UiTextLayout, AlignsTheLineInItsBox) {
    // The box's top-left corner is the origin and y grows upwards, so baselines are negative. For
    // Middle, a line of 23.28 leaves 76.72 free with half of it above, which gives -38.36 - 18.56
    // = -56.92. Right alignment starts at 200 - 38.17 = 161.83.
    const float w = 3 * kDigit * 20, lh = kLine * 20, a = kAscent * 20;
    const AlignCase cases[] = {
        {UiHAlign::Left, UiVAlign::Top, 0, -a},
        {UiHAlign::Center, UiVAlign::Top, (200 - w) / 2, -a},
        {UiHAlign::Right, UiVAlign::Top, 200 - w, -a},
        {UiHAlign::Left, UiVAlign::Middle, 0, -(100 - lh) / 2 - a},
        {UiHAlign::Right, UiVAlign::Bottom, 200 - w, -(100 - lh) - a},
    };
    for (const AlignCase& c : cases) {
        UiTextSettings s;
        s.fontSize = 20;
        s.hAlign = c.h;
        s.vAlign = c.v;
        UiTextLayout l;
        LayoutText(Atlas(), "000", s, {200, 100}, l);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].x, c.x, 1e-3f);
        EXPECT_NEAR(l.lines[0].baseline, c.baseline, 1e-3f);
        ASSERT_EQ(l.glyphs.size(), 3u);
        EXPECT_NEAR(l.glyphs[2].x, c.x + 2 * kDigit * 20, 1e-3f);
    }
}

// Spaces at a break belong to neither line, so "00   00" gives two bare pairs. In a box 3.5 digits
// wide seven zeros break after every third one, and having to split a word makes fits false
// although the box is 1000 high. The empty line between two newlines is kept.
TEST(UiTextLayout, WrapsBetweenWordsAndBreaksWordsThatCannotFit) {
    const float digit = kDigit * 20;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
        bool fits;
    } cases[] = {
        {"00 00 00", digit * 5.5f, {"00 00", "00"}, true},
        {"00 00 00", digit * 4.2f, {"00", "00", "00"}, true},
        {"00   00", digit * 3, {"00", "00"}, true},
        {"0000000", digit * 3.5f, {"000", "000", "0"}, false},
        {"00\n\n00", digit * 10, {"00", "", "00"}, true},
        {"00 00 00", digit * 100, {"00 00 00"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiTextSettings s;
        s.fontSize = 20;
        UiTextLayout l;
        LayoutText(Atlas(), c.text, s, {c.width, 1000}, l);
        std::vector<std::string> lines;
        for (const UiTextLine& line : l.lines) lines.push_back(LineText(c.text, line));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(l.fits, c.fits);
        for (const UiTextLine& line : l.lines) EXPECT_LE(line.width, c.width + 0.01f);
        // Each line is one line height below the one before.
        for (std::size_t i = 1; i < l.lines.size(); ++i)
            EXPECT_NEAR(l.lines[i - 1].baseline - l.lines[i].baseline, kLine * 20, 1e-3f);
    }
}

TEST(UiTextLayout, DropsLinesBelowATruncatingBoxAndOverflowsOtherwise) {
    UiTextSettings s;
    s.fontSize = 20;
    UiTextLayout l;
    // The box is two and a half lines high. Truncation keeps the 2 lines that fit whole; without
    // it all 4 stay and fits reports the overflow.
    const Vec2 box{1000, kLine * 20 * 2.5f};
    LayoutText(Atlas(), "a\nb\nc\nd", s, box, l);
    EXPECT_EQ(l.lines.size(), 4u);
    EXPECT_FALSE(l.fits);
    s.truncate = true;
    LayoutText(Atlas(), "a\nb\nc\nd", s, box, l);
    EXPECT_EQ(l.lines.size(), 2u);
    // Truncation is still on, but it drops lines by height: a single unwrapped line may run past
    // the width.
    s.wrap = false;
    LayoutText(Atlas(), "a long line that runs on", s, {50, 100}, l);
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_GT(l.width, 50);
    EXPECT_FALSE(l.fits);
}

TEST(UiTextLayout, BestFitTakesTheLargestSizeThatFits) {
    UiTextSettings s;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    s.wrap = false;
    UiTextLayout l;
    // Three digits take 62.99 at size 33 and 64.90 at 34, and the box is 63.94 wide. Its height of
    // 200 leaves room for both, so the width decides.
    const float boxWidth = 3 * kDigit * 33.5f;  // "000" fits at 33, not at 34
    LayoutText(Atlas(), "000", s, {boxWidth, 200}, l);
    EXPECT_EQ(l.fontSize, 33);
    EXPECT_TRUE(l.fits);
    LayoutText(Atlas(), "000", s, {1, 200}, l);
    EXPECT_EQ(l.fontSize, 8) << "nothing fits: the smallest size";
}

TEST(UiText, DrawsOneQuadPerVisibleCharacter) {
    test::UiWorld w;
    UiText* t = ui::CreateText(w.root(), "ammo", "\u221E x 12", 24);
    const UiMeshBuilder& m = t->mesh();
    // The infinity sign takes several bytes in UTF-8 but one quad, so the four quads are that
    // sign, x, 1 and 2.
    EXPECT_EQ(m.vertexCount(), 4u * 4u) << "spaces draw nothing";
    EXPECT_EQ(t->texture(), Atlas().texture());
    // The text sits inside its rectangle, left-aligned at its top.
    const UiRectF r = t->rect();
    for (const UiVertex& v : m.vertices()) {
        EXPECT_GE(v.position.x, r.x - 1);
        EXPECT_LE(v.position.y, r.y + r.height + 1);
    }
    EXPECT_NEAR(t->PreferredSize().x, Regular().MeasureWidth("\u221E x 12", 24), 1e-3f);
}

TEST(UiText, CaretPositionsFollowTheLaidOutCharacters) {
    test::UiWorld w;
    UiText* t = ui::CreateText(w.root(), "field", "000", 20);
    const UiRectF r = t->rect();
    // Going up to 3 covers the caret after the last character as well. A digit is 12.72 wide here,
    // so a point 1 unit right of a caret is still nearest to that caret.
    for (std::size_t i = 0; i <= 3; ++i) {
        const Vec2 caret = t->CaretPosition(i);
        EXPECT_NEAR(caret.x, r.x + static_cast<float>(i) * kDigit * 20, 1e-3f);
        EXPECT_EQ(t->ByteAt(caret + Vec2(1, 2)), i);
    }
}

}  // namespace
}  // namespace sf
