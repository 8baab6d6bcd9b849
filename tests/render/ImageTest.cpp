// PNG and JPEG encoding checked by decoding the bytes again.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Red grows from left to right, green from top to bottom, and blue jumps at the middle, so a flip,
// a swapped channel or a shifted row changes pixels. For w = 24, x = 12 gives red 12 * 255 / 23 =
// 133. Both sizes must be at least 2, because the divisors are w - 1 and h - 1.
eng::Image Pattern(int w, int h) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
                            static_cast<uint8_t>(x < w / 2 ? 40 : 200), 255});
        }
    }
    return image;
}

TEST(ImageTest, EncodedPicturesDecodeToTheSameSizeAndPixels) {
    // Unequal sides reveal swapped dimensions, and a height of 10 is no multiple of JPEG's 8-pixel
    // blocks, so a partly filled block is tested too.
    const eng::Image image = Pattern(24, 10);
    struct Case {
        const char* format;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> magic;
        int tolerance;
    };
    const Case cases[] = {
        {"png", image.EncodeToPNG(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, 0},
        {"jpeg 100", image.EncodeToJPG(100), {0xff, 0xd8, 0xff}, 12},
    };
    for (const Case& c : cases) {
        // Must stop the test on failure, because std::equal below reads as many bytes as the magic
        // has without checking the other range.
        ASSERT_GE(c.bytes.size(), c.magic.size()) << c.format;
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), c.bytes.begin())) << c.format;
        int w = 0;
        int h = 0;
        int channels = 0;
        // Asking for 4 channels makes the decoder supply alpha 255 for JPEG, which has none. That
        // matches the pattern and gives both formats the layout of Pixels().
        stbi_uc* decoded =
            stbi_load_from_memory(c.bytes.data(), static_cast<int>(c.bytes.size()), &w, &h, &channels, 4);
        ASSERT_NE(decoded, nullptr) << c.format;
        EXPECT_EQ(w, 24) << c.format;
        EXPECT_EQ(h, 10) << c.format;
        int worst = 0;
        for (int i = 0; i < w * h * 4; ++i) {
            // PNG is lossless and allows no difference; for JPEG the worst single channel may be
            // off by 12.
            worst = std::max(worst, std::abs(decoded[i] - image.Pixels()[static_cast<size_t>(i)]));
        }
        EXPECT_LE(worst, c.tolerance) << c.format << " (top row first, nothing flipped)";
        stbi_image_free(decoded);
    }
    EXPECT_LT(image.EncodeToJPG(10).size(), image.EncodeToJPG(100).size());
}

TEST(ImageTest, EmptyPicturesEncodeToNothingAndFilesAreWritten) {
    EXPECT_TRUE(eng::Image().EncodeToPNG().empty());
    EXPECT_TRUE(eng::Image().EncodeToJPG(100).empty());
    EXPECT_FALSE(eng::Image().SavePng("/tmp/never.png"));

    const auto path = std::filesystem::temp_directory_path() / "image_test_shot.png";
    ASSERT_TRUE(Pattern(8, 8).SavePng(path.string()));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // Comparing whole files works because encoding equal pictures gives equal bytes.
    EXPECT_EQ(bytes, Pattern(8, 8).EncodeToPNG());
    std::filesystem::remove(path);
    // A folder that does not exist is reported as false, not thrown.
    EXPECT_FALSE(Pattern(8, 8).SavePng("/no/such/folder/shot.png"));
}

TEST(ImageTest, FlippingMirrorsRows) {
    eng::Image image = Pattern(4, 3);
    // Row 0 has green 0 and row 2 has green 255, so the comparison below holds only if the row
    // really moved.
    const auto top = image.GetPixel(2, 0);
    image.FlipVertically();
    EXPECT_EQ(image.GetPixel(2, 2), top);
}

} // namespace
