// Font baking with stb_truetype's packer (and stb_rect_pack), kept private to this file.
#include "engine/ui/Font.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <array>
#include <iostream>

namespace eng {

namespace {

// Em sizes in pixels: small HUD labels up to titles; steps of 1.5 keep scaled text sharp.
constexpr std::array<float, 5> cBakedSizes = {16.0f, 24.0f, 36.0f, 54.0f, 80.0f};
constexpr int cAtlasWidth = 2048;
constexpr int cAtlasHeight = 1024;
constexpr int cAsciiFirst = 32;
constexpr int cAsciiCount = 95;
constexpr int cLatinFirst = 160;
constexpr int cLatinCount = 96;

// Reads the most significant byte first, as TrueType stores numbers: bytes 1 and 2 give 258. The
// result holds at most four bytes.
uint32_t BigEndian(const unsigned char* at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | at[i];
    }
    return value;
}

} // namespace

extern const unsigned char cDefaultFont[];
extern const size_t cDefaultFont_size;

const Font& Font::Default() {
    static const Font font(cDefaultFont, cDefaultFont_size, "DejaVu Sans");
    return font;
}

bool Font::TablesFit(const unsigned char* data, size_t size) {
    constexpr size_t cHeader = 12;
    constexpr size_t cRecord = 16;
    if (data == nullptr || size < cHeader) {
        return false;
    }
    // The table count sits at byte 4 of the 12-byte header, and a 16-byte record follows for each
    // table, so 10 tables need at least 172 bytes.
    const size_t tables = BigEndian(data + 4, 2);
    if (tables == 0 || cHeader + tables * cRecord > size) {
        return false;
    }
    for (size_t t = 0; t < tables; ++t) {
        const unsigned char* record = data + cHeader + t * cRecord;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the
        // check.
        const uint64_t offset = BigEndian(record + 8, 4);
        const uint64_t length = BigEndian(record + 12, 4);
        if (offset + length > size) {
            return false;
        }
    }
    return true;
}

Font::Font(const unsigned char* data, size_t size, const std::string& name) {
    // The parser trusts every offset it reads, so the directory is checked against the length first.
    stbtt_fontinfo info;
    if (!TablesFit(data, size) || stbtt_InitFont(&info, data, 0) == 0) {
        std::cerr << "ui: cannot load font " << name << "; text will not show\n";
        return;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Scaling to an em of one pixel turns the font's own units into fractions of the em.
    const float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    mAscent = static_cast<float>(ascent) * perEm;
    mDescent = static_cast<float>(descent) * perEm;
    mLineGap = static_cast<float>(lineGap) * perEm;

    mAtlasWidth = cAtlasWidth;
    mAtlasHeight = cAtlasHeight;
    mAtlas.assign(static_cast<size_t>(mAtlasWidth) * mAtlasHeight, 0);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, mAtlas.data(), mAtlasWidth, mAtlasHeight, 0, 1, nullptr) == 0) {
        std::cerr << "ui: cannot start packing font " << name << "\n";
        return;
    }
    bool packed = true;
    for (const float pixels : cBakedSizes) {
        std::array<stbtt_packedchar, cAsciiCount + cLatinCount> chars{};
        std::array<stbtt_pack_range, 2> ranges{};
        // STBTT_POINT_SIZE makes the packer read the size as pixels per em; a plain number would
        // mean the height from ascent to descent.
        ranges[0] = {STBTT_POINT_SIZE(pixels), cAsciiFirst, nullptr, cAsciiCount, chars.data(), 0, 0};
        // The Latin range is written straight after the 95 ASCII glyphs, the order GlyphIndex
        // relies on.
        ranges[1] = {STBTT_POINT_SIZE(pixels),   cLatinFirst, nullptr, cLatinCount,
                     chars.data() + cAsciiCount, 0,           0};
        // The call stands before the && so that the remaining sizes are still packed after one has
        // failed.
        packed = stbtt_PackFontRanges(&pack, data, 0, ranges.data(), static_cast<int>(ranges.size())) != 0 &&
                 packed;
        Size size;
        size.pixels = pixels;
        for (const stbtt_packedchar& c : chars) {
            // The packer's y offsets grow downwards and Glyph's grow upwards, so they swap and
            // change sign: yoff -12 and yoff2 3 become top 12 and bottom -3.
            size.glyphs.push_back({c.xadvance, c.xoff, -c.yoff2, c.xoff2, -c.yoff, c.x0, c.y0, c.x1, c.y1});
        }
        mSizes.push_back(std::move(size));
    }
    stbtt_PackEnd(&pack);
    // An incomplete atlas still counts as loaded; glyphs that found no room keep the zeros from
    // chars{} and draw nothing.
    if (!packed) {
        std::cerr << "ui: font atlas too small for " << name << "; some glyphs are missing\n";
    }
    mLoaded = true;
}

// Relies on cBakedSizes being in ascending order: 30 picks 36, and 100 falls back to 80, which is
// then enlarged. With no sizes baked it returns -1, which Find answers with nullptr.
int Font::PickSize(float pixelsPerEm) const {
    for (int i = 0; i < SizeCount(); ++i) {
        if (mSizes[i].pixels >= pixelsPerEm) {
            return i;
        }
    }
    return SizeCount() - 1;
}

// Maps both ranges onto one run of 191 slots: 'A' (65) gives 33, 160 gives 95 and 255 gives 190.
// Anything else, such as 127 to 159, gives -1.
int Font::GlyphIndex(uint32_t codepoint) {
    if (codepoint >= cAsciiFirst && codepoint < cAsciiFirst + cAsciiCount) {
        return static_cast<int>(codepoint) - cAsciiFirst;
    }
    if (codepoint >= cLatinFirst && codepoint < cLatinFirst + cLatinCount) {
        return cAsciiCount + static_cast<int>(codepoint) - cLatinFirst;
    }
    return -1;
}

const Font::Glyph* Font::Find(int sizeIndex, uint32_t codepoint) const {
    if (!mLoaded || sizeIndex < 0 || sizeIndex >= SizeCount()) {
        return nullptr;
    }
    int index = GlyphIndex(codepoint);
    if (index < 0) {
        // '?' lies in the ASCII range, so this index is valid for every baked size.
        index = GlyphIndex('?');
    }
    return &mSizes[sizeIndex].glyphs[index];
}

} // namespace eng
