// Image storage and encoding through stb_image_write (the one place its implementation is compiled).
#include "engine/render/Image.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
// Static linkage keeps these symbols private to this file, so other users of stb cannot clash with them.
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace eng {

// The cast widens only after width * height has been computed as an int. A zero or negative
// product is clamped to 0, so such an image stores no bytes. 3 x 2 gives 24 zero bytes.
Image::Image(int width, int height)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(std::max(0, width * height)) * 4, 0) {}

Image::Image(int width, int height, std::vector<uint8_t> pixels)
    : mWidth(width), mHeight(height), mPixels(std::move(pixels)) {
    // Tests the member, because the parameter has already been moved from. The check vanishes when
    // NDEBUG is defined, so callers have to pass matching sizes.
    assert(mPixels.size() == static_cast<size_t>(width * height) * 4);
}

std::array<uint8_t, 4> Image::GetPixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < mWidth && y < mHeight);
    // Byte offset of the pixel's red value: full rows above it, then columns, four bytes each. In
    // a 10 pixel wide image, (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4;
    return {mPixels[i], mPixels[i + 1], mPixels[i + 2], mPixels[i + 3]};
}

void Image::SetPixel(int x, int y, const std::array<uint8_t, 4>& rgba) {
    assert(x >= 0 && y >= 0 && x < mWidth && y < mHeight);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4;
    std::copy(rgba.begin(), rgba.end(), mPixels.begin() + static_cast<std::ptrdiff_t>(i));
}

void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(mWidth) * 4;
    // Stops at half the height so that no pair is swapped back. With 5 rows, 0 trades with 4 and 1
    // with 3, while row 2 stays.
    for (int y = 0; y < mHeight / 2; ++y) {
        auto top = mPixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        auto bottom =
            mPixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(mHeight - 1 - y) * row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

namespace {

// Write callback for stb_image_write. An encoder may call it many times for one picture, so it
// adds to the vector instead of replacing it.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An empty image encodes to no bytes, so saving one returns false here, before the open below
    // could truncate an existing file.
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

std::vector<uint8_t> Image::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (!IsEmpty()) {
        // The last argument is the row stride in bytes; rows are packed with no padding.
        stbi_write_png_to_func(Append, &out, mWidth, mHeight, 4, mPixels.data(), mWidth * 4);
    }
    return out;
}

std::vector<uint8_t> Image::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (IsEmpty()) {
        return out;
    }
    // JPEG has no alpha; three channels keep decoders from guessing what a fourth one means.
    std::vector<uint8_t> rgb(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 3);
    // i steps over four source bytes while j steps over three. Pixel 5 is read from bytes 20 to 22
    // and written to 15 to 17.
    for (size_t i = 0, j = 0; i < mPixels.size(); i += 4, j += 3) {
        rgb[j] = mPixels[i];
        rgb[j + 1] = mPixels[i + 1];
        rgb[j + 2] = mPixels[i + 2];
    }
    stbi_write_jpg_to_func(Append, &out, mWidth, mHeight, 3, rgb.data(), std::clamp(quality, 1, 100));
    return out;
}

bool Image::SavePng(const std::string& path) const {
    return WriteFile(path, EncodeToPNG());
}

bool Image::SaveJpeg(const std::string& path, int quality) const {
    return WriteFile(path, EncodeToJPG(quality));
}

} // namespace eng
