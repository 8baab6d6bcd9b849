// The window (or headless surface) and its GL context: creation, vertical sync, swapping, read-back.
#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

/// How to open the drawing surface.
struct GraphicsDeviceOptions {
    int width = 1280;
    int height = 720;
    /// Draw off-screen through SDL's offscreen driver (EGL pbuffer); nothing is shown.
    bool headless = false;
    bool fullscreen = false;
    bool resizable = true;
    /// Try a GLES 3.0 context before GL 3.3 core, as on phones.
    bool preferGles = false;
    std::string title = "Harbour City";
};

/// Owns the SDL window and GL context. At most one exists at a time; GL resources made under one device
/// are dropped, not deleted, once it is gone (see ContextGeneration).
class GraphicsDevice {
public:
    /// Opens the surface and a GL 3.3 core or GLES 3.0 context; nullptr and a readable `error` when no
    /// context can be made (no display, no driver).
    static std::unique_ptr<GraphicsDevice> Create(const GraphicsDeviceOptions& options, std::string& error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// Presents the frame; applies a changed QualitySettings vSync count first, and paces to the target
    /// frame rate when vertical sync is off on a window. Headless, it returns once the frame before this
    /// one is drawn, so at most one frame is ever queued ahead of the rasteriser.
    void Swap();
    /// Size of the default framebuffer in pixels (larger than the window on high-density screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    /// Resizes the window or the headless surface and updates Screen.
    void SetSize(int width, int height);
    /// Keeps Screen in step after the user resized the window (call on SDL window events).
    void RefreshSize();
    /// The default framebuffer as it is now (call before Swap), top row first.
    Image ReadPixels() const;

    /// Requests a swap interval 0, 1 or 2; falls back quietly to what the driver allows. Returns the
    /// interval in effect.
    int SetVSyncCount(int count);
    int AppliedVSyncCount() const { return mAppliedVSync; }
    bool IsGles() const { return mGles; }
    bool IsHeadless() const { return mHeadless; }
    /// The first lines every shader source starts with for this context (version and precision).
    const std::string& ShaderPrelude() const { return mPrelude; }
    /// GL_RENDERER, for reports.
    std::string RendererName() const;
    SDL_Window* Window() const { return mWindow; }

    /// Identifies the live context; 0 when there is none. GL objects remember the generation they were
    /// made in and are recreated, not reused, under a different one.
    static uint32_t ContextGeneration() { return sGeneration; }
    /// The context came back after the browser or the system took it away: every GL object is made anew
    /// (meshes, textures, shaders, targets, the font atlas) at its next use.
    static void ContextRestored() { sGeneration = sNextGeneration++; }
    /// The live device, or nullptr.
    static GraphicsDevice* Current() { return sCurrent; }

private:
    GraphicsDevice() = default;
    bool Open(const GraphicsDeviceOptions& options, std::string& error);

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mGles = false;
    bool mHeadless = false;
    bool mVideoInitialised = false;
    int mAppliedVSync = -1;
    int mRequestedVSync = -1;
    uint64_t mLastSwapTicks = 0;
    /// The GL fence (a GLsync) behind the last headless frame, or nullptr.
    void* mFrameFence = nullptr;
    std::string mPrelude;

    static inline uint32_t sGeneration = 0;
    static inline uint32_t sNextGeneration = 1;
    static inline GraphicsDevice* sCurrent = nullptr;
};

} // namespace eng
