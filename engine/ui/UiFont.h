// The UI's fonts: DejaVu Sans regular and bold, every glyph the game shows rasterised at a
// few pixel sizes into one texture. Metrics (advances, kerning, line height) come from the
// font outlines at any size; the bitmaps come from the nearest rasterised size, so a text
// lays out the same whatever bitmap ends up drawing it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace sf {

enum class UiFontStyle { Regular, Bold };

// Where a glyph's picture sits in the atlas, and where it goes relative to the pen on the
// baseline, in pixels of the size it was rasterised at (y up).
struct UiGlyphBitmap {
    Vec2 uvMin{0}, uvMax{0};  // uvMin is the glyph's top-left corner (v from the top)
    Vec2 offset{0};           // lower-left corner of the picture from the pen
    Vec2 size{0};             // zero for blank glyphs such as the space
};

class UiFontAtlas;

// One face of the atlas.
class UiFont {
public:
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;
    ~UiFont();

    bool valid() const { return m_Face != nullptr; }
    UiFontStyle style() const { return m_Style; }

    // Distances at a font size (the em in UI units); descent is negative.
    float Ascent(float size) const { return m_Ascent * size; }
    float Descent(float size) const { return m_Descent * size; }
    float LineHeight(float size) const { return m_LineHeight * size; }

    // Glyph slot of a code point; the slot of '?' when the atlas lacks it.
    int Slot(char32_t codepoint) const;
    bool Has(char32_t codepoint) const;
    float Advance(int slot, float size) const { return m_Advance[static_cast<std::size_t>(slot)] * size; }
    float Kerning(int leftSlot, int rightSlot, float size) const;
    // The picture of a glyph for drawing at `pixelSize`; `scale` turns its pixels into
    // pixels of that size.
    const UiGlyphBitmap& Bitmap(int slot, float pixelSize, float& scale) const;

    // Width of one line of UTF-8 text with kerning, no wrapping.
    float MeasureWidth(std::string_view utf8, float size) const;

private:
    friend class UiFontAtlas;
    struct Face;
    UiFont(const UiFontAtlas& atlas, UiFontStyle style);

    const UiFontAtlas* m_Atlas;
    UiFontStyle m_Style;
    std::unique_ptr<Face> m_Face;
    float m_Ascent = 0.8f, m_Descent = -0.2f, m_LineHeight = 1.0f;  // per unit of size
    std::vector<float> m_Advance;                                     // per slot, per unit of size
    std::vector<int> m_GlyphIndex;                                    // per slot, in the font file
    std::vector<std::vector<UiGlyphBitmap>> m_Bitmaps;                // per rasterised size, per slot
};

class UiFontAtlas {
public:
    // Sizes the glyphs are rasterised at, in pixels per em.
    static constexpr std::array<int, 3> kPixelSizes{16, 32, 64};

    // The game's atlas, built on first use from the fonts in `fontDir`.
    static UiFontAtlas& Default();
    explicit UiFontAtlas(const std::string& fontDir);
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;
    ~UiFontAtlas();

    const UiFont& font(UiFontStyle style) const { return style == UiFontStyle::Bold ? *m_Bold : *m_Regular; }
    const TexturePtr& texture() const { return m_Texture; }
    // A spot of opaque white: untextured UI geometry samples here so it batches with text.
    Vec2 whiteUv() const { return m_WhiteUv; }

    const std::vector<char32_t>& codepoints() const { return m_Codepoints; }
    int Slot(char32_t codepoint) const;  // -1 when the atlas lacks it
    // Index into kPixelSizes of the bitmaps used to draw at `pixelSize`.
    static int SizeIndexFor(float pixelSize);

private:
    friend class UiFont;
    // Where one picture sits in the atlas: a glyph at one of the sizes, or the white spot.
    struct Placed {
        UiFont* font = nullptr;  // none: the white spot
        int sizeIndex = 0, slot = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    void Build();
    // Rasterises every placed picture into the atlas's alpha (already sized and clear).
    void Paint(std::vector<std::uint8_t>& alpha) const;

    std::vector<char32_t> m_Codepoints;  // sorted; the slot is the index
    std::array<std::int16_t, 256> m_Latin1Slots{};
    std::unique_ptr<UiFont> m_Regular, m_Bold;
    TexturePtr m_Texture;
    std::vector<Placed> m_Placed;
    Vec2 m_WhiteUv{0};
};

// Decodes one code point of UTF-8 at `i` and moves `i` past it; broken bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace sf
