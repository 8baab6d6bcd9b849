// The sun's depth texture and the framebuffer that renders it.
#pragma once

#include <cstdint>

namespace eng {

/// A square depth texture sampled with hardware depth comparison (bilinear, so each tap is already a
/// 2x2 filter).
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Makes or resizes the texture; false when the driver refuses it.
    bool Ensure(int size);
    /// Binds the framebuffer and viewport for the depth pass and clears it.
    void BeginPass();
    uint32_t Texture() const { return mTexture; }
    int Size() const { return mSize; }

private:
    void Release();

    uint32_t mTexture = 0;
    uint32_t mFramebuffer = 0;
    uint32_t mGeneration = 0;
    int mSize = 0;
};

} // namespace eng
