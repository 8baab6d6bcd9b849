// The browser page around the game on the web build: canvas size, saved files, calls from page scripts.
#pragma once

struct SDL_Window;

namespace eng {

/// What the game asks of the page it runs in. Only the web build has one; elsewhere nothing calls this.
class WebPage {
public:
    /// Sizes the drawing surface to the canvas's box on the page at the device pixel ratio, at most
    /// `maxPixelRatio` device pixels per CSS pixel (the window then reports the change as a resize), and
    /// gives Input the page's safe-area insets.
    static void FitCanvas(SDL_Window* window, float maxPixelRatio);
    /// Copies the saved-files folder to the browser's IndexedDB. Calls during a copy are folded into one
    /// more copy once it ends, so the last write is always saved.
    static void FlushSavedFiles();
    /// Tells the page that a frame has been drawn: it hides the loading screen on the first one.
    static void FrameDrawn();
};

} // namespace eng
