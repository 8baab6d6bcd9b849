// The built-in font, and fonts whose bytes are cut or whose table directory points outside them.
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {
// Checks that the built-in font gives usable glyphs and that damaged copies of it are refused with
// a message and no glyphs. The font's bytes are reached through these two declarations, with the
// length separate because an array of unknown bound has no sizeof. BuiltInFont copies them, and
// the damage cases shorten that copy or overwrite numbers in its table directory with Put32.
extern const unsigned char cDefaultFont[];
extern const size_t cDefaultFont_size;
} // namespace eng

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BuiltInFont() {
    return Bytes(eng::cDefaultFont, eng::cDefaultFont + eng::cDefaultFont_size);
}

/// Stores a big-endian 32-bit number, as the font's directory keeps them.
void Put32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

TEST(FontTest, TheBuiltInFontHasEveryLatinGlyph) {
    const eng::Font& font = eng::Font::Default();
    ASSERT_TRUE(font.Loaded());
    EXPECT_GT(font.Ascent(), 0.5f);
    EXPECT_LT(font.Descent(), 0.0f);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The last two codepoints lie beyond ASCII.
    for (uint32_t codepoint : {uint32_t('A'), uint32_t('$'), uint32_t('g'), 0xe9u, 0xffu}) {
        const eng::Font::Glyph* glyph = font.Find(0, codepoint);
        ASSERT_NE(glyph, nullptr) << codepoint;
        EXPECT_GT(glyph->advance, 0.0f) << codepoint;
        EXPECT_GT(glyph->atlasX1, glyph->atlasX0) << codepoint;
    }
}

TEST(FontTest, AFontThatDoesNotFitItsLengthIsRefusedWithoutReadingPastIt) {
    const Bytes whole = BuiltInFont();
    // Makes sure the fixed cuts really shorten the font and that the patched positions lie inside
    // it.
    ASSERT_GT(whole.size(), 100000u);
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    // The header is 12 bytes and each directory record 16, with the table's offset at byte 8 and
    // its length at byte 12. A cut at 11 misses the header by one byte, and a cut at 40 leaves one
    // full record and part of the second.
    const Case cases[] = {
        {"nothing", [] { return Bytes(); }},
        {"cut inside the header", [&] { return Bytes(whole.begin(), whole.begin() + 11); }},
        {"cut inside the directory", [&] { return Bytes(whole.begin(), whole.begin() + 40); }},
        {"cut to half",
         [&] { return Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)); }},
        {"one byte short", [&] { return Bytes(whole.begin(), whole.end() - 1); }},
        {"a table far past the end",
         [&] {
             Bytes bytes = whole;
             // Offset of the first table. Added to a length of 16 or more it wraps around in 32
             // bits, so a bounds check on such a sum would pass.
             Put32(bytes, 12 + 8, 0xfffffff0u);
             return bytes;
         }},
        {"a table longer than the file",
         [&] {
             Bytes bytes = whole;
             // Length of the fourth table. The whole file's size cannot fit behind a table start
             // that is past zero.
             Put32(bytes, 12 + 16 * 3 + 12, static_cast<uint32_t>(whole.size()));
             return bytes;
         }},
        {"more tables than the file holds",
         [&] {
             Bytes bytes = whole;
             // With the next byte this sets the table count to 65535, whose directory alone would
             // need 12 + 65535 * 16 = 1048572 bytes.
             bytes[4] = 0xff;
             bytes[5] = 0xff;
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact-size copy, so that the sanitizers see any read past its end.
        const Bytes bytes = c.make();
        std::unique_ptr<unsigned char[]> exact(new unsigned char[bytes.size()]);
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!bytes.empty()) {
            std::memcpy(exact.get(), bytes.data(), bytes.size());
        }
        // Capture starts before the constructor, since that is where the message is written.
        testing::internal::CaptureStderr();
        const eng::Font font(exact.get(), bytes.size(), c.name);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(font.Loaded());
        EXPECT_EQ(font.Find(0, 'A'), nullptr);
        EXPECT_NE(message.find("cannot load font"), std::string::npos) << message;
    }
    // The undamaged bytes load through the same constructor, so the refusals above come from the
    // damage.
    const eng::Font intact(whole.data(), whole.size(), "the whole font");
    EXPECT_TRUE(intact.Loaded());
}

} // namespace
