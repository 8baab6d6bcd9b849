// The size in pixels of the surface the game draws to, and its pixels per layout unit.
#pragma once

namespace eng {

/// Screen size in pixels; the graphics device keeps it current, headless runs set it themselves.
class Screen {
public:
    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    /// Sets the size the game lays itself out for (device start-up, resizes, scenario `size`).
    static void SetSize(int width, int height);
    /// Screen pixels per layout unit: per CSS pixel in a browser, per point on a high-density desktop, 1
    /// elsewhere. Touch distances are counted in layout units so that they feel the same at any density.
    static float PixelRatio() { return sPixelRatio; }
    /// Sets the ratio (kept at 0.25 or more).
    static void SetPixelRatio(float ratio);

private:
    static inline int sWidth = 1280;
    static inline int sHeight = 720;
    static inline float sPixelRatio = 1.0f;
};

} // namespace eng
