// Texture upload with the bottom-row-first layout GL uses.
#include "engine/render/Texture.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"

#include "engine/render/GlApi.h"

#include <cstring>

namespace eng {

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba) {
    std::shared_ptr<Texture> texture(new Texture(width, height));
    const size_t row = static_cast<size_t>(width) * 4;
    // These pixels are kept after the upload, so that Handle can fill a new texture when the
    // context changes.
    texture->mPending.resize(row * static_cast<size_t>(height));
    // Flipped once here so every texture, drawn or rendered into, has v = 0 at the bottom.
    for (int y = 0; y < height; ++y) {
        // With a height of 4, source row 0 lands in row 3 and row 3 in row 0.
        std::memcpy(texture->mPending.data() + static_cast<size_t>(height - 1 - y) * row,
                    rgba + static_cast<size_t>(y) * row, row);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    return FromPixels(image.Width(), image.Height(), image.Pixels().data());
}

std::shared_ptr<Texture> Texture::Blank(int width, int height) {
    // With no pending pixels, Handle allocates storage whose contents are undefined until
    // something is drawn into it.
    return std::shared_ptr<Texture>(new Texture(width, height));
}

Texture::~Texture() {
    // A handle from an earlier context is left alone, as its number may now belong to another
    // texture.
    if (mHandle != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        const GLuint handle = mHandle;
        glDeleteTextures(1, &handle);
    }
}

void Texture::SetPointFiltering(bool point) {
    mPoint = point;
    // Only noted here and applied by the next Handle call, so no context is needed yet.
    mFilterDirty = true;
}

uint32_t Texture::Handle() {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    if (generation == 0) {
        return 0;
    }
    // The upload happens on first use and again after each context change. The old handle is not
    // deleted in the new context.
    if (mHandle == 0 || mGeneration != generation) {
        GLuint handle = 0;
        glGenTextures(1, &handle);
        glBindTexture(GL_TEXTURE_2D, handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mPending.empty() ? nullptr : mPending.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        mHandle = handle;
        mGeneration = generation;
        // Forces the filter step below. GL's default minifying filter expects mipmaps, and without
        // them the texture would be incomplete and not sample properly.
        mFilterDirty = true;
    }
    if (mFilterDirty) {
        const GLint filter = mPoint ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, mHandle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        mFilterDirty = false;
    }
    return mHandle;
}

} // namespace eng
