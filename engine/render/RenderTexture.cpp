// Framebuffer set-up and read-back for render textures.
#include "engine/render/RenderTexture.h"

#include "engine/render/GraphicsDevice.h"

#include "engine/render/GlApi.h"

namespace eng {

// Pairs a colour texture with a framebuffer that is built only when Bind first needs it. Bind
// stamps the framebuffer with the context generation and builds a new one when that number
// changes, because GL names die with their context. ReadPixels goes through Bind too, so it can be
// called before a first draw.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : mWidth(width), mHeight(height), mDepthBits(depthBits), mColor(Texture::Blank(width, height)) {}

RenderTexture::~RenderTexture() {
    // Names from a lost context may already belong to other objects in the new one, so only names
    // of the current generation are deleted.
    if (mFramebuffer != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        const GLuint fbo = mFramebuffer;
        glDeleteFramebuffers(1, &fbo);
        if (mDepth != 0) {
            const GLuint depth = mDepth;
            glDeleteRenderbuffers(1, &depth);
        }
    }
}

bool RenderTexture::Bind() {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    if (generation == 0) {
        return false;
    }
    if (mFramebuffer == 0 || mGeneration != generation) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor->Handle(), 0);
        mDepth = 0;
        if (mDepthBits > 0) {
            GLuint depth = 0;
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, mWidth, mHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            mDepth = depth;
        }
        mFramebuffer = fbo;
        mGeneration = generation;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    return true;
}

Image RenderTexture::ReadPixels() {
    if (!Bind()) {
        return {};
    }
    Image image(mWidth, mHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // Binds the screen again so that later draws do not land in this texture. The flip is needed
    // because GL returns the bottom row first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image.FlipVertically();
    return image;
}

} // namespace eng
