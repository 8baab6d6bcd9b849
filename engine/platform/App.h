// The game process: window or headless surface, the main loop, screenshots and scenario runs.
#pragma once

#include "engine/platform/AppOptions.h"
#include "engine/platform/Engine.h"
#include "engine/platform/ScenarioRunner.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Image.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class GraphicsDevice;

/// Owns the window, the engine and the subsystems for one run. Scenes are registered before Run.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs the game (or the scenario of `options.scriptPath`) and returns the process exit code.
    int Run(const AppOptions& options);
    /// Writes every registry name a scenario accepts, one a line, without opening a window or a store.
    void PrintNames(std::ostream& out);
    /// Where the screenshot key writes in `folder`: named after the local time, never an existing file.
    static std::string ScreenshotPath(const std::string& folder);

private:
    int RunScenario(const AppOptions& options);
    int RunLoop(const AppOptions& options);
    /// One turn of the main loop: the frame's real duration (1/60 s headless), events, the frame.
    void LoopFrame();
    /// Makes the window or off-screen surface on first need; false with a message when impossible.
    /// Feeds window and input events to the engine; F12 writes a screenshot.
    void PollEvents();
    bool EnsureDevice(std::string& error);
    /// One whole frame: input events, the engine frame, sound, and (when there is a device) drawing.
    void Frame(float realSeconds, bool draw);
    void Draw();
    bool Screenshot(const std::string& path, std::string& error);
    ScenarioHooks MakeHooks();
    /// Mean colour (0 to 255 per channel) of the 5 x 5 patch around a pixel; nullopt off the picture.
    static std::optional<std::array<float, 3>> AverageColour(const Image& image, int x, int y);

    AppOptions mOptions;
    Engine mEngine;
    std::unique_ptr<GraphicsDevice> mDevice;
    bool mQuit = false;
    /// The picture of the last screenshot, which scenario colour checks read.
    Image mLastShot;
    uint64_t mLastFrameCounter = 0;
    /// The 3D view's share of the screen's resolution: 1 on the desktop, measured on the web.
    float mViewScale = 1.0f;
    /// A share held by a test ("Render.viewScale"); 0 lets the measurement decide.
    float mFixedViewScale = 0.0f;
    DynamicResolution mResolution;
};

} // namespace eng
