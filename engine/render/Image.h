// An RGBA8 picture in memory with a top-left origin, and its PNG and JPEG encoders.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Pixels row by row from the top-left corner, four bytes (R, G, B, A) each.
class Image {
public:
    Image() = default;
    /// A width x height picture filled with transparent black.
    Image(int width, int height);
    /// Takes rows of RGBA bytes, top row first; `pixels` must hold width * height * 4 bytes.
    Image(int width, int height, std::vector<uint8_t> pixels);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    std::vector<uint8_t>& Pixels() { return mPixels; }
    /// The pixel at column x, row y from the top; no bounds check beyond an assertion in debug builds.
    std::array<uint8_t, 4> GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const std::array<uint8_t, 4>& rgba);
    /// Mirrors the rows (GL reads bottom row first).
    void FlipVertically();

    /// The picture as a PNG file in memory; empty for an empty image.
    std::vector<uint8_t> EncodeToPNG() const;
    /// The picture as a baseline JPEG of quality 1..100 in memory (alpha dropped); empty for an empty image.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    /// Writes a PNG file; false when the file cannot be written.
    bool SavePng(const std::string& path) const;
    /// Writes a baseline JPEG of quality 1..100 (alpha dropped); false when the file cannot be written.
    bool SaveJpeg(const std::string& path, int quality) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
};

} // namespace eng
