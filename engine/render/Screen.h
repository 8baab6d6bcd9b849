// The size in pixels of the surface the game draws to.
#pragma once

namespace eng {

/// Screen size in pixels; the graphics device keeps it current, headless runs set it themselves.
class Screen {
public:
    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    /// Sets the size the game lays itself out for (device start-up, resizes, scenario `size`).
    static void SetSize(int width, int height);

private:
    static inline int sWidth = 1280;
    static inline int sHeight = 720;
};

} // namespace eng
