// The game process: window or headless surface, the main loop, screenshots and scenario runs.
#pragma once

#include "engine/platform/AppOptions.h"
#include "engine/platform/Engine.h"
#include "engine/platform/ScenarioRunner.h"

#include <memory>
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

private:
    int RunScenario(const AppOptions& options);
    int RunLoop(const AppOptions& options);
    /// Makes the window or off-screen surface on first need; false with a message when impossible.
    /// Feeds window and input events to the engine; F12 writes a screenshot.
    void PollEvents();
    bool EnsureDevice(std::string& error);
    /// One whole frame: input events, the engine frame, sound, and (when there is a device) drawing.
    void Frame(float realSeconds, bool draw);
    void Draw();
    bool Screenshot(const std::string& path, std::string& error);
    ScenarioHooks MakeHooks();

    AppOptions mOptions;
    Engine mEngine;
    std::unique_ptr<GraphicsDevice> mDevice;
    bool mQuit = false;
    int mScreenshotCount = 0;
};

} // namespace eng
