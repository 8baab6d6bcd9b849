// Draws a frame's UI batch with one small shader, over whatever the scene pass left in the framebuffer.
#pragma once

#include "engine/ui/UiBatch.h"

#include <cstddef>
#include <cstdint>

namespace eng {

/// GL state of the UI pass: program, vertex buffer and the font atlas texture. GL objects are made on
/// first use in each graphics context and dropped, not deleted, when the context they belong to is gone.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the batch into the bound framebuffer of width x height pixels, alpha-blended, no depth.
    /// Does nothing without a graphics context. GL enables it changes are restored afterwards.
    void Draw(const UiBatch& batch, int width, int height);

private:
    bool EnsureResources();
    void Release();

    uint32_t mGeneration = 0;
    uint32_t mProgram = 0;
    uint32_t mVertexArray = 0;
    uint32_t mVertexBuffer = 0;
    uint32_t mFontTexture = 0;
    size_t mBufferBytes = 0;
    int mScreenLocation = -1;
    int mModeLocation = -1;
    int mTextureLocation = -1;
    int mCircleMaskLocation = -1;
};

} // namespace eng
