// Greedy line breaking at spaces, then per-line and per-block alignment.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

/// Decodes UTF-8; malformed bytes become U+FFFD, which the font shows as '?'.
std::vector<uint32_t> Decode(const std::string& text) {
    // The top bits of a lead byte give the number of continuation bytes and the payload bits to
    // keep; an extra of -1 marks a byte that cannot start a sequence. C3 A9 gives 3, then 3 * 64 +
    // 0x29 = 0xE9.
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = byte;
        if (byte >= 0xF0 && byte < 0xF8) {
            extra = 3;
            cp = byte & 0x07u;
        } else if (byte >= 0xE0) {
            extra = byte < 0xF0 ? 2 : -1;
            cp = byte & 0x0Fu;
        } else if (byte >= 0xC0) {
            extra = 1;
            cp = byte & 0x1Fu;
        } else if (byte >= 0x80) {
            extra = -1;
        }
        // A stray continuation byte or a sequence cut off by the end of the text costs one U+FFFD,
        // and reading resumes at the next byte, so E2 82 at the end gives two. The bound also
        // keeps the loop below inside the string.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0u) == 0x80u;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // Skipping the lead byte alone keeps a good character behind it: C3 41 becomes U+FFFD,
        // then 'A'.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The inverse of Decode, for handing back the shown lines. The last branch needs no upper check
// because Decode yields at most 21 bits.
void Encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;
};

class Breaker {
public:
    Breaker(const Font& font, int sizeIndex, float unitsPerPixel, const std::vector<uint32_t>& cps)
        : mFont(font), mSize(sizeIndex), mScale(unitsPerPixel), mCps(cps) {}

    float Advance(size_t i) const {
        const Font::Glyph* g = mFont.Find(mSize, mCps[i]);
        return g != nullptr ? g->advance * mScale : 0.0f;
    }
    float Width(size_t begin, size_t end) const {
        float w = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            w += Advance(i);
        }
        return w;
    }
    /// A line from begin to end with its trailing spaces dropped.
    Line Make(size_t begin, size_t end) const {
        // Trailing spaces would count in the width and push centred and right-aligned lines to the
        // left.
        while (end > begin && mCps[end - 1] == ' ') {
            --end;
        }
        return {begin, end, Width(begin, end)};
    }
    // Fills a line until the next glyph would pass maxWidth, then breaks at the last space seen,
    // or before the glyph when there is none. With glyphs 1 wide and maxWidth 5, "one two"
    // overflows at 'w': the line "one" is stored, the new line starts at 't' and its width
    // restarts at 1.
    void Paragraph(size_t begin, size_t end, bool wrap, float maxWidth, std::vector<Line>& out) const {
        size_t lineStart = begin;
        size_t lastSpace = SIZE_MAX;
        float width = 0.0f;
        size_t i = begin;
        while (i < end) {
            const float w = Advance(i);
            // Spaces may hang past the edge, as Make drops them at a line's end. The i > lineStart
            // test lets a line take at least one glyph, however wide; without it the loop would
            // not advance.
            if (wrap && i > lineStart && mCps[i] != ' ' && width + w > maxWidth) {
                if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
                    out.push_back(Make(lineStart, lastSpace));
                    lineStart = lastSpace;
                    while (lineStart < i && mCps[lineStart] == ' ') {
                        ++lineStart;
                    }
                    width = Width(lineStart, i);
                } else {
                    out.push_back(Make(lineStart, i));
                    lineStart = i;
                    width = 0.0f;
                }
                lastSpace = SIZE_MAX;
                // i stays put, so the same glyph is tested again against the new line.
                continue;
            }
            if (mCps[i] == ' ') {
                lastSpace = i;
            }
            width += w;
            ++i;
        }
        out.push_back(Make(lineStart, end));
    }

private:
    const Font& mFont;
    int mSize;
    float mScale;
    const std::vector<uint32_t>& mCps;
};

/// The lines of a text at one font size, before vertical truncation, with what is needed to place them.
struct Broken {
    std::vector<Line> lines;
    int sizeIndex = 0;
    float unitsPerPixel = 1.0f;
    float lineHeight = 0.0f;
    float glyphHeight = 0.0f;

    // Needs a count of at least 1, which Break ensures, as 0 - 1 would wrap round in size_t.
    // Spacing counts between lines, not after the last: 3 lines with line height 16 and glyph
    // height 14 take 2 * 16 + 14 = 46.
    float BlockHeight(size_t count) const { return static_cast<float>(count - 1) * lineHeight + glyphHeight; }
    /// Every line within the width and the whole block within the height.
    bool Fits(const UiRect& rect) const {
        return BlockHeight(lines.size()) <= rect.height &&
               std::all_of(lines.begin(), lines.end(),
                           [&rect](const Line& l) { return l.width <= rect.width; });
    }
};

Broken Break(const Font& font, const std::vector<uint32_t>& cps, const UiRect& rect,
             const TextLayout::Settings& settings, float fontSize) {
    Broken broken;
    broken.sizeIndex = font.PickSize(fontSize * settings.pixelsPerUnit);
    // Turns baked pixels into units: font size 14 with a baked size of 28 gives 0.5 units per
    // pixel.
    broken.unitsPerPixel = fontSize / font.BakedSize(broken.sizeIndex);
    broken.lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * fontSize * settings.lineSpacing;
    broken.glyphHeight = (font.Ascent() - font.Descent()) * fontSize;
    const Breaker breaker(font, broken.sizeIndex, broken.unitsPerPixel, cps);
    const bool wrap = settings.horizontal == HorizontalWrapMode::Wrap;
    size_t paragraphStart = 0;
    // i runs up to cps.size() itself so that the end of the text closes the last paragraph. A text
    // ending in a newline gets an empty last line, and an empty list still gets one line.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            breaker.Paragraph(paragraphStart, i, wrap, rect.width, broken.lines);
            paragraphStart = i + 1;
        }
    }
    return broken;
}

} // namespace

TextLayout::Result TextLayout::Build(const Font& font, const std::string& text, const UiRect& rect,
                                     const Settings& settings) {
    Result result;
    if (!font.Loaded() || text.empty() || settings.fontSize <= 0.0f) {
        return result;
    }
    std::vector<uint32_t> cps = Decode(text);
    // Carriage returns go before breaking, so CRLF counts as one line break. Tabs become single
    // spaces and with that places to break.
    std::erase(cps, static_cast<uint32_t>('\r'));
    std::replace(cps.begin(), cps.end(), static_cast<uint32_t>('\t'), static_cast<uint32_t>(' '));

    float fontSize = settings.fontSize;
    if (settings.bestFit) {
        // The largest whole size in the range that fits; the smallest when none does.
        int lo = std::max(1, std::min(settings.minSize, settings.maxSize));
        int hi = std::max(lo, settings.maxSize);
        while (lo < hi) {
            // Rounding up ends the search: with lo 10 and hi 11, mid is 11 and either branch
            // closes the range, while a mid of 10 that fits would leave lo unchanged for good. The
            // halving takes it that sizes below a fitting one fit too.
            const int mid = (lo + hi + 1) / 2;
            if (Break(font, cps, rect, settings, static_cast<float>(mid)).Fits(rect)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        fontSize = static_cast<float>(lo);
    }
    result.fontSize = fontSize;
    Broken broken = Break(font, cps, rect, settings, fontSize);
    std::vector<Line>& lines = broken.lines;
    const int sizeIndex = broken.sizeIndex;
    const float unitsPerPixel = broken.unitsPerPixel;
    const float lineHeight = broken.lineHeight;

    size_t shown = lines.size();
    if (settings.vertical == VerticalWrapMode::Truncate) {
        while (shown > 1 && broken.BlockHeight(shown) > rect.height) {
            --shown;
        }
    }
    lines.resize(shown);
    result.height = broken.BlockHeight(shown);

    // This relies on the enum listing its anchors row by row, three to a row: MiddleRight is 5, so
    // column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // The block's upper edge, with y up. For a rect at y 0 of height 100 and a block of 30, the
    // middle row gives 65, so the block spans 35 to 65.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + result.height) * 0.5f
                                 : rect.y + result.height;
    const float invW = 1.0f / static_cast<float>(font.AtlasWidth());
    const float invH = 1.0f / static_cast<float>(font.AtlasHeight());
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        result.width = std::max(result.width, line.width);
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                  : rect.x + rect.width - line.width;
        const float baseline = top - font.Ascent() * fontSize - static_cast<float>(l) * lineHeight;
        std::string utf8;
        for (size_t i = line.begin; i < line.end; ++i) {
            Encode(cps[i], utf8);
            const Font::Glyph* g = font.Find(sizeIndex, cps[i]);
            if (g->atlasX1 > g->atlasX0 && g->atlasY1 > g->atlasY0) {
                GlyphQuad quad;
                quad.min = {pen + g->left * unitsPerPixel, baseline + g->bottom * unitsPerPixel};
                quad.max = {pen + g->right * unitsPerPixel, baseline + g->top * unitsPerPixel};
                // Atlas rows count downwards while units count upwards, so the quad's lower edge
                // takes atlasY1.
                quad.uvMin = {static_cast<float>(g->atlasX0) * invW, static_cast<float>(g->atlasY1) * invH};
                quad.uvMax = {static_cast<float>(g->atlasX1) * invW, static_cast<float>(g->atlasY0) * invH};
                result.glyphs.push_back(quad);
            }
            pen += g->advance * unitsPerPixel;
        }
        result.lines.push_back(std::move(utf8));
    }
    return result;
}

} // namespace eng
