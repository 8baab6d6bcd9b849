// The page side of the web build: the canvas, IndexedDB-backed saves and the functions page scripts call.
#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__

#include "engine/core/Registry.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One IndexedDB copy at a time; writes meanwhile ask for one more.
EM_JS(void, web_sync_saved_files, (), {
    if (Module.savedFilesSyncing) {
        Module.savedFilesSyncAgain = true;
        return;
    }
    Module.savedFilesSyncing = true;
    const copy = function() {
        FS.syncfs(
            false, function(error) {
                if (error) {
                    console.error('store: cannot save to IndexedDB: ' + error);
                }
                if (Module.savedFilesSyncAgain) {
                    Module.savedFilesSyncAgain = false;
                    copy();
                } else {
                    Module.savedFilesSyncing = false;
                }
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

void WebPage::FitCanvas(SDL_Window* window, float maxPixelRatio) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(maxPixelRatio));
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

void WebPage::FlushSavedFiles() {
    web_sync_saved_files();
}

void WebPage::FrameDrawn() {
    web_frame_drawn();
}

} // namespace eng

#endif
