// The sun's depth textures and the framebuffers that render them.
#pragma once

#include <cstdint>

namespace eng {

/// Square depth textures sampled with hardware depth comparison (bilinear, so each tap is already a
/// 2x2 filter): one holding only the static casters, kept from frame to frame while the sun's view of
/// them stays the same, and two the moving casters are added to in turn, one each frame, starting from a
/// copy of it. Taking turns lets a frame's copy go ahead while the frame before still reads the other
/// one: a driver that copies on the calling thread (the software rasteriser) would otherwise wait for
/// the whole of the frame before.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Makes or resizes the textures; false when the driver refuses them. A new texture forgets what
    /// was drawn into it.
    bool Ensure(int size);
    /// Binds the static casters' framebuffer and viewport and clears it.
    void BeginStaticPass();
    /// Binds the framebuffer of the whole map the frame before did not draw, and its viewport, and copies
    /// the static casters into it.
    void BeginMovingPass();
    /// The static casters only.
    uint32_t StaticTexture() const { return mStatic.texture; }
    /// Static and moving casters, after a moving pass.
    uint32_t Texture() const { return mMoving[mCurrent].texture; }
    int Size() const { return mSize; }
    /// Changes whenever the textures are made anew (so their contents are gone).
    uint32_t Serial() const { return mSerial; }

private:
    struct Target {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
    };
    static bool Make(Target& target, int size);
    void Release();

    Target mStatic;
    Target mMoving[2];
    int mCurrent = 0;
    uint32_t mGeneration = 0;
    int mSize = 0;
    uint32_t mSerial = 0;
};

} // namespace eng
