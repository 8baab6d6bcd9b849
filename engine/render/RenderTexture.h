// An off-screen colour and depth target that a camera renders into and the UI shows.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

namespace eng {

/// A framebuffer with an RGBA8 colour texture and an optional depth buffer; GL objects are made on first
/// use.
class RenderTexture {
public:
    /// width x height pixels; depthBits 0 for none, otherwise a 24-bit depth buffer.
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int DepthBits() const { return mDepthBits; }
    /// The colour texture, for raw images and materials.
    const std::shared_ptr<Texture>& GetTexture() const { return mColor; }
    /// The GL framebuffer name (valid after a successful Bind).
    uint32_t Framebuffer() const { return mFramebuffer; }
    /// Makes the GL framebuffer if needed and binds it for drawing; false without a GL context.
    bool Bind();
    /// The framebuffer's current colour contents, top row first; empty without a GL context.
    Image ReadPixels();

private:
    int mWidth;
    int mHeight;
    int mDepthBits;
    std::shared_ptr<Texture> mColor;
    uint32_t mFramebuffer = 0;
    uint32_t mDepth = 0;
    uint32_t mGeneration = 0;
};

} // namespace eng
