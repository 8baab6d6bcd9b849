// What a run of the app is asked to do, as read from its command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// Options of one run; defaults are those of a normal windowed game.
struct AppOptions {
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool fullscreen = false;
    /// Stop after this many frames; negative runs until the window closes.
    int frames = -1;
    std::optional<uint32_t> seed;
    /// Empty for the default store location.
    std::string storePath;
    /// A scenario file to run instead of interactive play.
    std::string scriptPath;
    std::string startScene = "StartScreen 1";
    /// The developer shortcuts answer (`--dev`); scenario runs have them whatever this says.
    bool developer = false;
};

} // namespace eng
