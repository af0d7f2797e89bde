/*
 * Loads two font faces, packs their glyphs at several pixel sizes into one alpha texture, and
 * answers metric and bitmap queries from tables filled at that time. A slot, the index of a code
 * point in the atlas's sorted list, is the key both faces share for advances, glyph indices and
 * bitmaps. The constructor loads the faces, then Build fixes the character set, measures, packs
 * and paints. The list of placed pictures is kept afterwards, because the texture may ask for its
 * pixels to be painted again.
 */
#include "engine/ui/UiFont.h"

#include <stb_truetype.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#ifndef SKYFIRE_FONT_DIR
// Used only when the build defines no directory of its own.
#define SKYFIRE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace sf {

namespace {

// Every character a screen of the game may show: ASCII, Latin-1 and the symbols of the HUD and
// the menus (infinite ammunition, times, bullets, arrows, ticks, stars, dashes, quotes).
constexpr char32_t kRanges[][2] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2195}, {0x21BA, 0x21BB},
    {0x2212, 0x2212}, {0x221E, 0x221E}, {0x2264, 0x2265}, {0x25B2, 0x25B2}, {0x25B6, 0x25B6},
    {0x25BC, 0x25BC}, {0x25C0, 0x25C0}, {0x25CF, 0x25CF}, {0x2605, 0x2605}, {0x2713, 0x2715},
};

constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 2;  // keeps bilinear sampling from bleeding into the neighbours

// An empty file counts as a failure too, as there is no font in it to parse.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}
}  // namespace

// The font file stays mapped rather than read into memory: once the atlas is painted only the
// tables that kerning looks up are touched again, and only their pages stay resident.
struct UiFont::Face {
    Face() = default;
    // A copy would unmap the same pages a second time in its destructor.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (mapped) munmap(mapped, size);
    }
    // Maps the file, or reads it whole if any step of that fails. Either way `bytes` points at the
    // font, and `info` later refers to the same memory, so the face has to live as long as any
    // glyph lookup.
    bool Load(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (fstat(fd, &st) == 0 && st.st_size > 0) {
                void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (p != MAP_FAILED) {
                    mapped = p;
                    size = static_cast<std::size_t>(st.st_size);
                    bytes = static_cast<const unsigned char*>(p);
                }
            }
            // The mapping stays valid after its descriptor is closed.
            close(fd);
        }
        if (bytes) return true;
        if (!ReadFile(path, data)) return false;  // a file system that cannot map
        bytes = data.data();
        size = data.size();
        return true;
    }
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

// ---------------------------------------------------------------- UTF-8

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    // Expects `i` to be inside the text and moves it by at least one byte, so loops over a text
    // end. The lead byte gives the count of further bytes and its own low bits, then each further
    // byte adds six: E2 96 BC starts as 2, becomes 0x96, then 0x25BC.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence that runs past the end uses up the rest of the text as one U+FFFD.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = byte(i + static_cast<std::size_t>(k));
        if ((n & 0xC0) != 0x80) {
            // Stops at the offending byte rather than after it, so that it is decoded in its own
            // right: E2 41 42 reads as U+FFFD, A, B.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The reverse of DecodeUtf8, picking one to four bytes by the size of the value: 0x25BC is below
// 0x10000 and becomes E2 96 BC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ---------------------------------------------------------------- UiFont

UiFont::UiFont(const UiFontAtlas& atlas, UiFontStyle style) : m_Atlas(&atlas), m_Style(style) {}
// Defined here because deleting the face needs its full type, which the header only declares.
UiFont::~UiFont() = default;

int UiFont::Slot(char32_t cp) const {
    int slot = m_Atlas->Slot(cp);
    return slot >= 0 ? slot : m_Atlas->Slot(U'?');
}

bool UiFont::Has(char32_t cp) const { return m_Atlas->Slot(cp) >= 0; }

// A negative slot means no neighbour, which is how MeasureWidth starts a line. The font's kerning
// is in its own units and is scaled to `size` here.
float UiFont::Kerning(int left, int right, float size) const {
    if (!m_Face || left < 0 || right < 0) return 0.0f;
    const int k = stbtt_GetGlyphKernAdvance(&m_Face->info, m_GlyphIndex[static_cast<std::size_t>(left)],
                                            m_GlyphIndex[static_cast<std::size_t>(right)]);
    return k == 0 ? 0.0f : static_cast<float>(k) * stbtt_ScaleForMappingEmToPixels(&m_Face->info, size);
}

// At a pixel size of 24 the 32 pixel bitmaps are chosen and `scale` is 24 / 32 = 0.75. The slot is
// not checked, so pass one that Slot returned.
const UiGlyphBitmap& UiFont::Bitmap(int slot, float pixelSize, float& scale) const {
    const int index = UiFontAtlas::SizeIndexFor(pixelSize);
    scale = pixelSize / static_cast<float>(UiFontAtlas::kPixelSizes[static_cast<std::size_t>(index)]);
    return m_Bitmaps[static_cast<std::size_t>(index)][static_cast<std::size_t>(slot)];
}

// Works on slots, so a character the atlas lacks is as wide as the question mark that replaces it.
// That includes a line break, so split the text into lines first.
float UiFont::MeasureWidth(std::string_view text, float size) const {
    float width = 0;
    int previous = -1;
    for (std::size_t i = 0; i < text.size();) {
        const int slot = Slot(DecodeUtf8(text, i));
        width += Kerning(previous, slot, size) + Advance(slot, size);
        previous = slot;
    }
    return width;
}

// ---------------------------------------------------------------- UiFontAtlas

UiFontAtlas& UiFontAtlas::Default() {
    static UiFontAtlas atlas(SKYFIRE_FONT_DIR);
    return atlas;
}

UiFontAtlas::UiFontAtlas(const std::string& fontDir) {
    // Build writes only the slots that exist; the rest must read as absent, not as slot 0.
    m_Latin1Slots.fill(-1);
    m_Regular.reset(new UiFont(*this, UiFontStyle::Regular));
    m_Bold.reset(new UiFont(*this, UiFontStyle::Bold));
    const std::pair<UiFont*, const char*> files[] = {{m_Regular.get(), "DejaVuSans.ttf"},
                                                     {m_Bold.get(), "DejaVuSans-Bold.ttf"}};
    for (auto [font, file] : files) {
        auto face = std::make_unique<UiFont::Face>();
        const std::string path = fontDir + "/" + file;
        // A face that fails is dropped and its font stays without one, which Build and Kerning
        // check for. The other font is still loaded.
        if (!face->Load(path) || !stbtt_InitFont(&face->info, face->bytes, stbtt_GetFontOffsetForIndex(face->bytes, 0))) {
            Log::Error("UI font {0} could not be loaded; its texts stay blank", path);
            continue;
        }
        font->m_Face = std::move(face);
    }
    Build();
}

// The texture may outlive the atlas (a draw list still holds it): it keeps its picture
// then, with nobody left to paint it again.
UiFontAtlas::~UiFontAtlas() {
    if (!m_Texture) return;
    // The order matters: the painter set in Build uses this atlas, so the picture has to be made
    // before that painter is taken away.
    m_Texture->EnsurePicture();
    m_Texture->ReleaseAfterUpload(nullptr);
}

// Code points below 256 come straight from a table; the others need a binary search, which relies
// on the list being sorted.
int UiFontAtlas::Slot(char32_t cp) const {
    if (cp < 256) return m_Latin1Slots[cp];
    auto it = std::lower_bound(m_Codepoints.begin(), m_Codepoints.end(), cp);
    return it != m_Codepoints.end() && *it == cp ? static_cast<int>(it - m_Codepoints.begin()) : -1;
}

// Picks the first size that is large enough, with half a pixel of slack, so glyphs are mostly
// shrunk rather than enlarged: 16.4 uses 16, 17 uses 32. Beyond 64.5 the largest is scaled up. The
// sizes must stay in ascending order.
int UiFontAtlas::SizeIndexFor(float pixelSize) {
    for (std::size_t i = 0; i < kPixelSizes.size(); ++i) {
        if (pixelSize <= static_cast<float>(kPixelSizes[i]) + 0.5f) return static_cast<int>(i);
    }
    return static_cast<int>(kPixelSizes.size()) - 1;
}

void UiFontAtlas::Build() {
    // The character set: what the regular face can draw (both faces cover the same set).
    const stbtt_fontinfo* reference = m_Regular->m_Face ? &m_Regular->m_Face->info : nullptr;
    for (const auto& range : kRanges) {
        for (char32_t cp = range[0]; cp <= range[1]; ++cp) {
            // Glyph index 0 means that the font lacks the character. The space is kept regardless,
            // and without a regular face the whole set is kept.
            if (cp > 0x20 && reference && stbtt_FindGlyphIndex(reference, static_cast<int>(cp)) == 0) continue;
            m_Codepoints.push_back(cp);
        }
    }
    // Nothing here removes duplicates, so the ranges must not overlap.
    std::sort(m_Codepoints.begin(), m_Codepoints.end());
    for (std::size_t i = 0; i < m_Codepoints.size(); ++i) {
        if (m_Codepoints[i] < 256) m_Latin1Slots[m_Codepoints[i]] = static_cast<std::int16_t>(i);
    }
    const std::size_t slots = m_Codepoints.size();

    struct Item {
        UiFont* font;
        int sizeIndex;  // -1: the white spot
        int slot;
        int width, height;
        int x = 0, y = 0;
    };
    std::vector<Item> items;
    items.push_back({nullptr, -1, 0, 4, 4});
    for (UiFont* font : {m_Regular.get(), m_Bold.get()}) {
        // These values stand for a font without a face: texts still advance half an em per
        // character, and the empty bitmaps draw nothing.
        font->m_Advance.assign(slots, 0.5f);
        font->m_GlyphIndex.assign(slots, 0);
        font->m_Bitmaps.assign(kPixelSizes.size(), std::vector<UiGlyphBitmap>(slots));
        if (!font->m_Face) continue;
        const stbtt_fontinfo& info = font->m_Face->info;
        // Turns font units into fractions of an em, so the stored metrics only need multiplying by
        // a font size.
        const float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        font->m_Ascent = static_cast<float>(ascent) * perEm;
        font->m_Descent = static_cast<float>(descent) * perEm;
        font->m_LineHeight = static_cast<float>(ascent - descent + gap) * perEm;
        for (std::size_t s = 0; s < slots; ++s) {
            const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(m_Codepoints[s]));
            font->m_GlyphIndex[s] = glyph;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            font->m_Advance[s] = static_cast<float>(advance) * perEm;
            for (std::size_t k = 0; k < kPixelSizes.size(); ++k) {
                const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(kPixelSizes[k]));
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
                if (x1 <= x0 || y1 <= y0) continue;  // blank: nothing to draw
                UiGlyphBitmap& b = font->m_Bitmaps[k][s];
                // A box from -12 to 3 in stb's terms gives an offset of -3 and a height of 15: the
                // picture starts three pixels below the baseline.
                b.offset = {static_cast<float>(x0), static_cast<float>(-y1)};  // stb counts y down
                b.size = {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
                items.push_back({font, static_cast<int>(k), static_cast<int>(s), x1 - x0, y1 - y0});
            }
        }
    }

    // Shelf packing, tallest first.
    std::vector<Item*> order;
    // These pointers would dangle if `items` grew, so nothing may be added to it from here on.
    for (Item& item : items) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->height > b->height; });
    int x = kPadding, y = kPadding, shelf = 0;
    for (Item* item : order) {
        // Starts a new shelf when the picture and its right padding do not fit: at x 2040 a width
        // of 10 would need 2052 of the 2048. Since heights only fall, the first picture on a shelf
        // sets its height.
        if (x + item->width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        item->x = x;
        item->y = y;
        x += item->width + kPadding;
        shelf = std::max(shelf, item->height);
    }
    // Only the rows the glyphs fill (about half a power of two's): GL 3 and GLES 3 sample any
    // height alike.
    const int height = (y + shelf + kPadding + 3) / 4 * 4;

    // Texture coordinates need the final height, so they are filled in by this second pass over
    // the items.
    const Vec2 texel{1.0f / static_cast<float>(kAtlasWidth), 1.0f / static_cast<float>(height)};
    m_Placed.clear();
    m_Placed.reserve(items.size());
    for (const Item& item : items) {
        m_Placed.push_back({item.font, item.sizeIndex, item.slot, item.x, item.y, item.width, item.height});
        if (item.sizeIndex < 0) {
            // The centre of the 4 by 4 spot, where linear filtering reads only white texels.
            m_WhiteUv = (Vec2(item.x, item.y) + Vec2(item.width, item.height) * 0.5f) * texel;
            continue;
        }
        UiGlyphBitmap& b =
            item.font->m_Bitmaps[static_cast<std::size_t>(item.sizeIndex)][static_cast<std::size_t>(item.slot)];
        b.uvMin = Vec2(item.x, item.y) * texel;
        b.uvMax = Vec2(item.x + item.width, item.y + item.height) * texel;
    }
    // White throughout: the glyphs' shapes are their alpha, a byte a pixel. Once on the GPU
    // the bytes go; a new GL context has them painted again.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(kAtlasWidth) * height, 0);
    Paint(alpha);
    m_Texture = Texture::WhiteWithAlpha(kAtlasWidth, height, std::move(alpha), TextureFilter::Linear, TextureWrap::Clamp,
                                        "ui-font-atlas");
    // The callback holds `this`, so the atlas has to stay at its address and withdraw the callback
    // when it is destroyed.
    m_Texture->ReleaseAfterUpload([this](std::vector<std::uint8_t>& out) { Paint(out); });
}

// Depends only on the kept placements and the loaded faces, so painting again gives the same
// picture at the same coordinates. The buffer must have the size used in Build.
void UiFontAtlas::Paint(std::vector<std::uint8_t>& alpha) const {
    const auto at = [&](int x, int y) -> std::uint8_t& { return alpha[static_cast<std::size_t>(y) * kAtlasWidth + x]; };
    std::vector<unsigned char> coverage;
    for (const Placed& item : m_Placed) {
        if (item.sizeIndex < 0) {
            for (int py = 0; py < item.height; ++py)
                for (int px = 0; px < item.width; ++px) at(item.x + px, item.y + py) = 255;
            continue;
        }
        // The face is there, since Build places glyphs only for fonts that have one.
        const stbtt_fontinfo& info = item.font->m_Face->info;
        const float scale = stbtt_ScaleForMappingEmToPixels(
            &info, static_cast<float>(kPixelSizes[static_cast<std::size_t>(item.sizeIndex)]));
        coverage.assign(static_cast<std::size_t>(item.width * item.height), 0);
        // Uses the same scale as the measuring in Build, so the glyph fits its box. It is drawn
        // into a tight buffer, then copied row by row, top row first.
        stbtt_MakeGlyphBitmap(&info, coverage.data(), item.width, item.height, item.width, scale, scale,
                              item.font->m_GlyphIndex[static_cast<std::size_t>(item.slot)]);
        for (int py = 0; py < item.height; ++py)
            for (int px = 0; px < item.width; ++px)
                at(item.x + px, item.y + py) = coverage[static_cast<std::size_t>(py * item.width + px)];
    }
}

}  // namespace sf
