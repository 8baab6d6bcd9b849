// Line breaking, alignment and best fit of labels, measured in the label's own units.
#include "engine/ui/TextLayout.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using eng::Font;
using eng::TextAnchor;
using eng::TextLayout;
using eng::UiRect;
using Strings = std::vector<std::string>;

namespace {

// Sets nothing but the font size, so wrapping, alignment and best fit stay at the defaults of
// Settings. A test that depends on another mode has to set it after this call.
TextLayout::Settings Sized(float size) {
    TextLayout::Settings settings;
    settings.fontSize = size;
    return settings;
}

// Measures the text as one unbroken line. The rect is just 1 unit wide, so horizontal Overflow is
// needed to keep the words from wrapping. The tests derive their rect widths from this result and
// so do not depend on the metrics of the default font.
float WidthOf(const std::string& text, float size) {
    TextLayout::Settings settings = Sized(size);
    settings.horizontal = eng::HorizontalWrapMode::Overflow;
    return TextLayout::Build(Font::Default(), text, {0, 0, 1, 1000}, settings).width;
}

TEST(TextLayoutTest, FontLoadsWithGlyphsForTextAndAccents) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.Loaded());
    EXPECT_GT(font.Ascent(), 0.5f);
    EXPECT_LT(font.Descent(), 0.0f);
    const Font::Glyph* dollar = font.Find(0, '$');
    ASSERT_NE(dollar, nullptr);
    EXPECT_GT(dollar->advance, 0.0f);
    EXPECT_GT(dollar->atlasX1, dollar->atlasX0);
    // 0xE9 is the code point of e with an acute accent. A positive height in the atlas means the
    // glyph has an image and is not just an advance.
    EXPECT_GT(font.Find(0, 0xE9)->atlasY1, font.Find(0, 0xE9)->atlasY0);
    // A wider em size gives a proportionally wider line.
    EXPECT_NEAR(WidthOf("Mission Complete", 40) / WidthOf("Mission Complete", 20), 2.0f, 0.05f);
}

TEST(TextLayoutTest, LinesBreakAtNewLinesAndBetweenWordsThatDoNotFit) {
    const float size = 20;
    // The wrap cases place their rect one unit to either side of this width: at +1 "one two" just
    // fits on a line, at -1 it has to break.
    const float twoWords = WidthOf("one two", size);
    struct Case {
        std::string text;
        float width;
        eng::HorizontalWrapMode mode;
        Strings lines;
    };
    // An empty string in the expected lines is an empty line: "ab\n\ncd" gives three lines, and a
    // final newline opens an empty last one. A carriage return before the newline leaves no trace.
    // Spaces at a break vanish, so "one  two" yields "one" and "two" with neither of its two
    // spaces.
    const std::vector<Case> cases = {
        {"one two three", 1000, eng::HorizontalWrapMode::Wrap, {"one two three"}},
        {"one two three", twoWords + 1, eng::HorizontalWrapMode::Wrap, {"one two", "three"}},
        {"one two three", twoWords - 1, eng::HorizontalWrapMode::Wrap, {"one", "two", "three"}},
        {"one two three", twoWords + 1, eng::HorizontalWrapMode::Overflow, {"one two three"}},
        {"ab\ncd", 1000, eng::HorizontalWrapMode::Wrap, {"ab", "cd"}},
        {"ab\n\ncd", 1000, eng::HorizontalWrapMode::Wrap, {"ab", "", "cd"}},
        {"ab\r\ncd\n", 1000, eng::HorizontalWrapMode::Wrap, {"ab", "cd", ""}},
        {"one  two", WidthOf("one", size) + 1, eng::HorizontalWrapMode::Wrap, {"one", "two"}},
        // A single word wider than the rect is cut where it overflows.
        {"abcdefgh", WidthOf("abcd", size) + 0.5f, eng::HorizontalWrapMode::Wrap, {"abcd", "efgh"}},
    };
    for (const Case& c : cases) {
        TextLayout::Settings settings = Sized(size);
        settings.horizontal = c.mode;
        // The rect is 10 units high for text of size 20, and some cases expect three lines. With
        // truncation the lines after the first would be dropped and the comparison would fail.
        settings.vertical = eng::VerticalWrapMode::Overflow;
        const TextLayout::Result result =
            TextLayout::Build(Font::Default(), c.text, {0, 0, c.width, 10}, settings);
        EXPECT_EQ(result.lines, c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextLayoutTest, TruncationDropsLinesBelowTheRectButKeepsTheFirst) {
    const TextLayout::Settings settings = Sized(20);
    const Font& font = Font::Default();
    // The step from one line to the next. Descent is negative, so subtracting it adds the part
    // below the baseline.
    const float line = (font.Ascent() - font.Descent() + font.LineGap()) * 20;
    const float glyphs = (font.Ascent() - font.Descent()) * 20;
    // The last line needs no gap under it, so two lines take line + glyphs and the extra 0.1
    // absorbs rounding. A third line would need another full step and is dropped.
    EXPECT_EQ(TextLayout::Build(font, "a\nb\nc", {0, 0, 100, line + glyphs + 0.1f}, settings).lines,
              (Strings{"a", "b"}));
    // A height of 1 holds no line of size 20, yet the first one is still laid out.
    EXPECT_EQ(TextLayout::Build(font, "a\nb\nc", {0, 0, 100, 1}, settings).lines, (Strings{"a"}));
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInEachOfNinePlaces) {
    // Centred on the origin: x runs from -100 to 100 and y from -50 to 50. That is why the centred
    // cases below compare with 0.
    const UiRect rect{-100, -50, 200, 100};
    const float size = 20;
    for (int a = 0; a < 9; ++a) {
        TextLayout::Settings settings = Sized(size);
        settings.alignment = static_cast<TextAnchor>(a);
        const TextLayout::Result result = TextLayout::Build(Font::Default(), "Hi there", rect, settings);
        ASSERT_FALSE(result.glyphs.empty());
        float left = 1e9f;
        float right = -1e9f;
        float bottom = 1e9f;
        float top = -1e9f;
        for (const auto& g : result.glyphs) {
            left = std::min(left, g.min.x);
            right = std::max(right, g.max.x);
            bottom = std::min(bottom, g.min.y);
            top = std::max(top, g.max.y);
        }
        // The anchors count row by row from the top left: 5 gives column 2 and row 1, the middle
        // of the right edge. Reordering TextAnchor would break this arithmetic.
        const int column = a % 3;
        const int row = a / 3;
        // 6 units at size 20. The glyph boxes do not fill the whole line box, so the ink may sit a
        // little away from the edge it is aligned to.
        const float slack = size * 0.3f;
        if (column == 0) {
            EXPECT_NEAR(left, rect.x, slack) << a;
        } else if (column == 1) {
            EXPECT_NEAR((left + right) / 2, 0, slack) << a;
        } else {
            EXPECT_NEAR(right, rect.x + rect.width, slack) << a;
        }
        // y grows upwards here, so row 0 touches rect.y + rect.height, which is 50, and row 2
        // touches rect.y, which is -50.
        if (row == 0) {
            EXPECT_NEAR(top, rect.y + rect.height, slack) << a;
        } else if (row == 1) {
            EXPECT_NEAR((top + bottom) / 2, 0, slack) << a;
        } else {
            EXPECT_NEAR(bottom, rect.y, slack) << a;
        }
        EXPECT_TRUE(left >= rect.x - 1 && right <= rect.x + rect.width + 1) << a;
    }
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    // The size 14 is no bound for best fit: the first two cases expect 60 and 8, the ends of the
    // range set below.
    TextLayout::Settings settings = Sized(14);
    settings.bestFit = true;
    settings.minSize = 8;
    settings.maxSize = 60;
    const std::string text = "Not enough money";
    struct Case {
        UiRect rect;
        float atLeast;
        float atMost;
    };
    const std::vector<Case> cases = {
        {{0, 0, 2000, 1000}, 60, 60}, // room to spare: the largest size
        {{0, 0, 1, 1}, 8, 8},         // nothing fits: the smallest
        {{0, 0, 300, 40}, 9, 40},
    };
    for (const Case& c : cases) {
        const TextLayout::Result result = TextLayout::Build(Font::Default(), text, c.rect, settings);
        EXPECT_GE(result.fontSize, c.atLeast);
        EXPECT_LE(result.fontSize, c.atMost);
    }
    const UiRect box{0, 0, 300, 40};
    const TextLayout::Result fitted = TextLayout::Build(Font::Default(), text, box, settings);
    EXPECT_LE(fitted.height, box.height);
    EXPECT_LE(fitted.width, box.width);
    // One size larger does not fit.
    TextLayout::Settings larger = Sized(fitted.fontSize + 1);
    // Without this, lines that do not fit could be dropped, and the reported height might stay
    // within the box although the text is too large.
    larger.vertical = eng::VerticalWrapMode::Overflow;
    const TextLayout::Result over = TextLayout::Build(Font::Default(), text, box, larger);
    // Either direction counts, because text that is too large may show it as an extra line or as a
    // wider one.
    EXPECT_TRUE(over.height > box.height || over.width > box.width);
}

} // namespace
