// A 2D RGBA8 texture on the GPU, made from pixels in memory or owned by a render texture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Image;

/// A GL texture. Row 0 of the GL image is the bottom of the picture (v = 0 at the bottom), for pixel
/// textures and render textures alike. The GL object is made on first use, so textures may be built
/// before the graphics device exists.
class Texture {
public:
    /// An RGBA8 texture of width x height from rows of pixels, top row first (width * height * 4 bytes).
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba);
    static std::shared_ptr<Texture> FromImage(const Image& image);
    /// An uninitialised texture of the given size (render targets).
    static std::shared_ptr<Texture> Blank(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    /// The GL texture name, created and uploaded on demand; 0 when there is no GL context.
    uint32_t Handle();
    /// Nearest-neighbour sampling instead of bilinear (pixel art, lookup tables).
    void SetPointFiltering(bool point);

private:
    Texture(int width, int height) : mWidth(width), mHeight(height) {}

    int mWidth;
    int mHeight;
    bool mPoint = false;
    bool mFilterDirty = false;
    std::vector<uint8_t> mPending;
    uint32_t mHandle = 0;
    uint32_t mGeneration = 0;
};

} // namespace eng
