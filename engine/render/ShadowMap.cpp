// Depth texture set-up for the shadow passes.
#include "engine/render/ShadowMap.h"

#include "engine/render/GraphicsDevice.h"

#include "engine/render/GlApi.h"

namespace eng {

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    // Names are deleted only in the context that made them; in a newer one the same numbers may
    // belong to other objects. The fields are reset either way, so a second call finds nothing to
    // delete.
    if (mGeneration == GraphicsDevice::ContextGeneration()) {
        for (Target* target : {&mStatic, &mMoving[0], &mMoving[1]}) {
            const GLuint texture = target->texture;
            const GLuint framebuffer = target->framebuffer;
            if (texture != 0) {
                glDeleteTextures(1, &texture);
            }
            if (framebuffer != 0) {
                glDeleteFramebuffers(1, &framebuffer);
            }
        }
    }
    mStatic = {};
    mMoving[0] = {};
    mMoving[1] = {};
    mSize = 0;
}

bool ShadowMap::Make(Target& target, int size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed by the shader's sampler2DShadow: a lookup returns a comparison, 1 (lit) where the
    // reference depth is at most the stored one, and not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are turned off; desktop GL may
    // otherwise report the framebuffer as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stored even when incomplete, so that Release can delete them.
    target.texture = texture;
    target.framebuffer = framebuffer;
    return complete;
}

bool ShadowMap::Ensure(int size) {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    if (mStatic.texture != 0 && mGeneration == generation && mSize == size) {
        return true;
    }
    // Must run before mGeneration is overwritten, since Release compares the old value with the
    // current context.
    Release();
    if (generation == 0 || size <= 0) {
        return false;
    }
    mGeneration = generation;
    mSize = size;
    // Changes whenever the textures are made anew, which also means their old contents are lost.
    ++mSerial;
    const bool madeStatic = Make(mStatic, size);
    const bool madeMoving = Make(mMoving[0], size) && Make(mMoving[1], size);
    if (!madeStatic || !madeMoving) {
        Release();
        return false;
    }
    return true;
}

// Has to be drawn before BeginMovingPass, which copies this depth.
void ShadowMap::BeginStaticPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, mStatic.framebuffer);
    glViewport(0, 0, mSize, mSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginMovingPass() {
    // Flips between 0 and 1, so each pass writes the map the previous one did not.
    mCurrent ^= 1;
    const Target& target = mMoving[mCurrent];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mStatic.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    // The copy replaces a clear: moving casters are then drawn over the static depth. Depth blits
    // require GL_NEAREST and equal formats, which Make ensures by treating all targets alike.
    glBlitFramebuffer(0, 0, mSize, mSize, 0, 0, mSize, mSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, mSize, mSize);
}

} // namespace eng
