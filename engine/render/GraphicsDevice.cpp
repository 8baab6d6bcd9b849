// SDL window and GL context set-up with the context fallbacks phones, desktops and CI need.
#include "engine/render/GraphicsDevice.h"

#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

#include "engine/render/GlApi.h"
#include <SDL2/SDL.h>

namespace eng {

namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    bool gles;
};

// Desktop drivers give the core profile; phones and some EGL-only setups only GLES 3.
constexpr ContextKind cDesktopFirst[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
};
constexpr ContextKind cGlesFirst[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
};

} // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const GraphicsDeviceOptions& options,
                                                       std::string& error) {
    if (sCurrent != nullptr) {
        error = "a graphics device is already open";
        return nullptr;
    }
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    if (!device->Open(options, error)) {
        return nullptr;
    }
    return device;
}

bool GraphicsDevice::Open(const GraphicsDeviceOptions& options, std::string& error) {
    mHeadless = options.headless;
    if (mHeadless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    mVideoInitialised = true;

#ifdef __EMSCRIPTEN__
    // The page sizes the canvas itself, pixel ratio included (see WebPage::FitCanvas).
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mHeadless) {
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mHeadless) {
#endif
        flags |= SDL_WINDOW_HIDDEN;
    } else {
#ifndef __EMSCRIPTEN__
        if (options.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
#endif
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }

    std::string attempts;
    for (const ContextKind& kind : options.preferGles ? cGlesFirst : cDesktopFirst) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (mWindow == nullptr) {
            attempts += std::string(" window: ") + SDL_GetError() + ";";
            continue;
        }
        mContext = SDL_GL_CreateContext(mWindow);
        if (mContext != nullptr) {
            mGles = kind.gles;
            break;
        }
        attempts += std::string(kind.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    if (mContext == nullptr) {
        error = "no GL context could be made (driver " +
                std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                "):" + attempts;
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);

    mPrelude = mGles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                       "precision highp sampler2DShadow;\nprecision mediump sampler2D;\n"
                     : "#version 330 core\n";
    sGeneration = sNextGeneration++;
    sCurrent = this;
    mRequestedVSync = QualitySettings::VSyncCount();
    SetVSyncCount(mRequestedVSync);
    RefreshSize();
    mLastSwapTicks = SDL_GetPerformanceCounter();
    return true;
}

GraphicsDevice::~GraphicsDevice() {
    if (sCurrent == this) {
        sCurrent = nullptr;
        sGeneration = 0;
    }
    if (mFrameFence != nullptr) {
        glDeleteSync(static_cast<GLsync>(mFrameFence));
    }
    if (mContext != nullptr) {
        SDL_GL_MakeCurrent(mWindow, nullptr);
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
    if (mVideoInitialised) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int GraphicsDevice::SetVSyncCount(int count) {
#ifdef __EMSCRIPTEN__
    // A page is always presented on the browser's own frame clock, whatever the setting.
    (void)count;
    mAppliedVSync = 1;
    return 1;
#else
    // Drivers without a given interval refuse it; step down until one is taken, ending at "off".
    for (int interval = count; interval >= 0; --interval) {
        if (SDL_GL_SetSwapInterval(interval) == 0) {
            mAppliedVSync = interval;
            return interval;
        }
    }
    mAppliedVSync = 0;
    return 0;
#endif
}

void GraphicsDevice::Swap() {
    const int wanted = QualitySettings::VSyncCount();
    if (wanted != mRequestedVSync) {
        // The request is remembered apart from what the driver took, so a refused one is not retried.
        mRequestedVSync = wanted;
        SetVSyncCount(wanted);
    }
    SDL_GL_SwapWindow(mWindow);
    if (mHeadless) {
        // No display holds a headless context back, and a software rasteriser keeps every queued frame's
        // geometry in memory: wait for the frame before this one, so one is drawn while the next is built.
        if (mFrameFence != nullptr) {
            glClientWaitSync(static_cast<GLsync>(mFrameFence), GL_SYNC_FLUSH_COMMANDS_BIT,
                             GL_TIMEOUT_IGNORED);
            glDeleteSync(static_cast<GLsync>(mFrameFence));
        }
        mFrameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
#ifndef __EMSCRIPTEN__
    // (On the web the browser paces the frames; waiting would only block the page.)
    const int target = QualitySettings::TargetFrameRate();
    if (!mHeadless && wanted == 0 && target > 0) {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t frameTicks = frequency / static_cast<uint64_t>(target);
        const uint64_t elapsed = SDL_GetPerformanceCounter() - mLastSwapTicks;
        if (elapsed < frameTicks) {
            SDL_Delay(static_cast<Uint32>((frameTicks - elapsed) * 1000 / frequency));
        }
    }
#endif
    mLastSwapTicks = SDL_GetPerformanceCounter();
}

int GraphicsDevice::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return w;
}

int GraphicsDevice::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return h;
}

void GraphicsDevice::SetSize(int width, int height) {
    SDL_SetWindowSize(mWindow, width, height);
    RefreshSize();
}

void GraphicsDevice::RefreshSize() {
    Screen::SetSize(DrawableWidth(), DrawableHeight());
#ifndef __EMSCRIPTEN__
    // (A page's canvas has no points; WebPage::FitCanvas gives its device pixel ratio.)
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    if (windowWidth > 0) {
        Screen::SetPixelRatio(static_cast<float>(DrawableWidth()) / static_cast<float>(windowWidth));
    }
#endif
}

Image GraphicsDevice::ReadPixels() const {
    const int w = DrawableWidth();
    const int h = DrawableHeight();
    Image image(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    image.FlipVertically();
    return image;
}

std::string GraphicsDevice::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "unknown";
}

} // namespace eng
