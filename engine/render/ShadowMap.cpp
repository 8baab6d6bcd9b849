// Depth texture set-up for the shadow pass.
#include "engine/render/ShadowMap.h"

#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

namespace eng {

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    if (mTexture != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        const GLuint texture = mTexture;
        const GLuint framebuffer = mFramebuffer;
        glDeleteTextures(1, &texture);
        glDeleteFramebuffers(1, &framebuffer);
    }
    mTexture = 0;
    mFramebuffer = 0;
    mSize = 0;
}

bool ShadowMap::Ensure(int size) {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    if (mTexture != 0 && mGeneration == generation && mSize == size) {
        return true;
    }
    Release();
    if (generation == 0 || size <= 0) {
        return false;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mTexture = texture;
    mFramebuffer = framebuffer;
    mGeneration = generation;
    mSize = size;
    if (!complete) {
        Release();
        return false;
    }
    return true;
}

void ShadowMap::BeginPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glViewport(0, 0, mSize, mSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace eng
