// The browser page around the game on the web build: canvas size, saved files, calls from page scripts,
// a hidden page and a lost WebGL context.
#pragma once

struct SDL_Window;

namespace eng {

/// What the game asks of the page it runs in. Only the web build has one; elsewhere nothing calls this.
class WebPage {
public:
    /// Sizes the drawing surface to the canvas's box on the page at the device's full pixel ratio (the
    /// window then reports the change as a resize), gives Screen that ratio and Input the page's safe-area
    /// insets.
    static void FitCanvas(SDL_Window* window);
    /// True while the page has no WebGL context (the browser or the phone took it away); nothing can be
    /// drawn until it comes back.
    static bool GraphicsLost();
    /// True while the page is away from the player (hidden, held upright, handed to another tab); its
    /// frames stop until it is back.
    static bool Away();
    /// True once after the page was hidden and shown again: the time away is no frame time.
    static bool TakeReturned();
    /// Copies the saved-files folder to the browser's IndexedDB. Calls during a copy are folded into one
    /// more copy once it ends, so the last write is always saved.
    static void FlushSavedFiles();
    /// True from a FlushSavedFiles until every copy it asked for has ended.
    static bool SavedFilesCopying();
    /// True when the last ended copy failed (the browser refused the write: storage full or blocked).
    static bool SavedFilesFailed();
    /// Tells the page that a frame has been drawn: it hides the loading screen on the first one.
    static void FrameDrawn();
};

} // namespace eng
