// A TrueType font baked at several pixel sizes into one packed coverage atlas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Glyphs of Latin-1 (32..126, 160..255) at a few em sizes; text picks the smallest size at least as
/// large as it needs and scales it. The atlas is CPU memory; the UI renderer uploads it.
class Font {
public:
    /// One glyph at one baked size, in baked pixels: pen advance and the quad relative to the pen on the
    /// baseline (y up), with its atlas rectangle in pixels (y down from the atlas's first row).
    struct Glyph {
        float advance = 0.0f;
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        int atlasX0 = 0;
        int atlasY0 = 0;
        int atlasX1 = 0;
        int atlasY1 = 0;
    };

    /// DejaVu Sans, built into the program (a phone browser has no font files), baked on first use.
    static const Font& Default();

    /// Bakes the TrueType font in `data` (`size` bytes, read only during the call); `name` names it in
    /// messages. A font whose tables do not fit in `size` is refused: Loaded() is false, there are no
    /// glyphs (text is invisible and measures 0), and that is said once on standard error.
    Font(const unsigned char* data, size_t size, const std::string& name);

    bool Loaded() const { return mLoaded; }
    /// Ascent, descent (negative) and line gap as fractions of the em size.
    float Ascent() const { return mAscent; }
    float Descent() const { return mDescent; }
    float LineGap() const { return mLineGap; }
    int SizeCount() const { return static_cast<int>(mSizes.size()); }
    /// The em size in pixels of a baked size index.
    float BakedSize(int sizeIndex) const { return mSizes[sizeIndex].pixels; }
    /// The baked size to draw text of that many pixels per em.
    int PickSize(float pixelsPerEm) const;
    /// The glyph of a code point, '?' for code points the font lacks; nullptr only when nothing is loaded.
    const Glyph* Find(int sizeIndex, uint32_t codepoint) const;

    int AtlasWidth() const { return mAtlasWidth; }
    int AtlasHeight() const { return mAtlasHeight; }
    /// One coverage byte per atlas pixel, rows from the top.
    const std::vector<uint8_t>& AtlasPixels() const { return mAtlas; }

private:
    struct Size {
        float pixels = 0.0f;
        std::vector<Glyph> glyphs;
    };
    static int GlyphIndex(uint32_t codepoint);
    /// True when the table directory and every table it lists lie inside the `size` bytes.
    static bool TablesFit(const unsigned char* data, size_t size);

    std::vector<Size> mSizes;
    std::vector<uint8_t> mAtlas;
    int mAtlasWidth = 0;
    int mAtlasHeight = 0;
    float mAscent = 0.0f;
    float mDescent = 0.0f;
    float mLineGap = 0.0f;
    bool mLoaded = false;
};

} // namespace eng
