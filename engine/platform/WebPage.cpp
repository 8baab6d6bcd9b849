// The page side of the web build: the canvas, IndexedDB-backed saves and the functions page scripts call.
#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__

#include "engine/core/Registry.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/platform/Lifecycle.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace {

// One IndexedDB copy at a time; writes meanwhile ask for one more. Only the tab holding the saved files
// writes them (see pre.js); Module.whenSaved callbacks run once every write so far is in IndexedDB.
EM_JS(void, web_sync_saved_files, (), {
    if (Module.storeWritable == false) {
        return;
    }
    if (Module.savedFilesSyncing) {
        Module.savedFilesSyncAgain = true;
        return;
    }
    Module.savedFilesSyncing = true;
    const copy = function() {
        FS.syncfs(
            false, function(error) {
                Module.savedFilesFailed = !!error;
                if (error) {
                    console.error('store: cannot save to IndexedDB: ' + error);
                }
                if (Module.savedFilesSyncAgain) {
                    Module.savedFilesSyncAgain = false;
                    copy();
                    return;
                }
                Module.savedFilesSyncing = false;
                const callbacks = Module.savedCallbacks || [];
                Module.savedCallbacks = [];
                callbacks.forEach(function(callback) { callback(); });
            });
    };
    copy();
});

// The page's safe-area insets in CSS pixels (0 left, 1 top, 2 right, 3 bottom), read off a hidden element
// padded by them.
EM_JS(double, web_safe_inset, (int side), {
    if (!Module.safeAreaProbe) {
        const probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
                              'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
                              'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
        Module.safeAreaProbe = probe;
    }
    const style = getComputedStyle(Module.safeAreaProbe);
    return parseFloat(
               [ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ][side]) ||
           0;
});

EM_JS(void, web_frame_drawn, (), {
    if (Module.onFrameDrawn) {
        Module.onFrameDrawn();
    }
});

EM_JS(int, web_saved_files_copying, (), { return Module.savedFilesSyncing ? 1 : 0; });

EM_JS(int, web_saved_files_failed, (), { return Module.savedFilesFailed ? 1 : 0; });

EM_JS(int, web_graphics_gone, (), { return Module.graphicsLost ? 1 : 0; });

EM_JS(int, web_page_away, (), { return Module.pageAway ? 1 : 0; });

bool& Returned() {
    static bool returned = false;
    return returned;
}

std::string& Answer() {
    static std::string answer;
    return answer;
}

} // namespace

extern "C" {

/// A registered value as the scenario runner prints it ("(1, 2, 3)", "\"text\"", "12"), or "" when the name
/// is unknown.
EMSCRIPTEN_KEEPALIVE const char* web_read_value(const char* name) {
    eng::Value value;
    Answer() =
        eng::Registry::Instance().Get(name, value) == eng::Registry::Status::Ok ? value.ToString() : "";
    return Answer().c_str();
}

/// Writes a number to a registered value; 0 when the name is unknown or refuses it.
EMSCRIPTEN_KEEPALIVE int web_write_number(const char* name, double number) {
    return eng::Registry::Instance().Set(name, eng::Value::Float(number)) == eng::Registry::Status::Ok ? 1
                                                                                                       : 0;
}

/// Writes a registered value given as the scenario language writes it ("(12.5, 0.2, 53.3)", "true"); 0 when
/// the text is no value or the name is unknown or refuses it.
EMSCRIPTEN_KEEPALIVE int web_write_value(const char* name, const char* text) {
    const std::optional<eng::Value> value = eng::Value::Parse(text);
    return value && eng::Registry::Instance().Set(name, *value) == eng::Registry::Status::Ok ? 1 : 0;
}

/// The page was hidden (another tab, the phone locked, the app switched away): the game lets go of every
/// held control, saves, and asks for its pause menu; the page stops the frames until it is shown again.
EMSCRIPTEN_KEEPALIVE void web_on_page_hidden() {
    eng::Lifecycle::EnterBackground();
    eng::WebPage::FlushSavedFiles();
}

/// The page is shown again after web_page_hidden.
EMSCRIPTEN_KEEPALIVE void web_on_page_shown() {
    Returned() = true;
}

/// The WebGL context was taken away: the game pauses (its menu shows once there is a picture again).
EMSCRIPTEN_KEEPALIVE void web_on_graphics_lost() {
    eng::Lifecycle::EnterBackground();
}

/// The WebGL context is back: every GPU resource is made anew at its next use.
EMSCRIPTEN_KEEPALIVE void web_on_graphics_restored() {
    eng::GraphicsDevice::ContextRestored();
}

/// The centre of an active UI element in canvas pixels as "x y", or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* web_element_centre(const char* name) {
    eng::Vector2 centre;
    Answer() = eng::UiSystem::Instance().ElementCentre(name, centre)
                   ? std::to_string(centre.x) + " " + std::to_string(centre.y)
                   : "";
    return Answer().c_str();
}
}

namespace eng {

void WebPage::FitCanvas(SDL_Window* window) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    // The HUD is always drawn at the device's full resolution; the 3D view scales itself (App).
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    Screen::SetPixelRatio(static_cast<float>(ratio));
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int current = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(window, &current, &currentHeight);
    if (current != width || currentHeight != height) {
        SDL_SetWindowSize(window, width, height);
    }
    // A turn of the phone or a change to full screen moves the covered edges.
    const auto inset = [ratio](int side) { return static_cast<float>(web_safe_inset(side) * ratio); };
    Input::SetSafeInsets({inset(0), inset(1), inset(2), inset(3)});
}

bool WebPage::GraphicsLost() {
    return web_graphics_gone() != 0;
}

bool WebPage::Away() {
    return web_page_away() != 0;
}

bool WebPage::TakeReturned() {
    return std::exchange(Returned(), false);
}

void WebPage::FlushSavedFiles() {
    web_sync_saved_files();
}

bool WebPage::SavedFilesCopying() {
    return web_saved_files_copying() != 0;
}

bool WebPage::SavedFilesFailed() {
    return web_saved_files_failed() != 0;
}

void WebPage::FrameDrawn() {
    web_frame_drawn();
}

} // namespace eng

#endif
