// Runs scenario files: scripted frames, input, registry writes and checks, line by line.
#pragma once

#include "engine/core/Vector2.h"

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// What a scenario needs from the running app; each hook may be left empty where a subsystem is absent,
/// and a line that needs a missing hook fails with a clear message.
struct ScenarioHooks {
    /// Runs one frame of `dt` seconds.
    std::function<void(float dt)> frame;
    /// Loads a scene by name and runs its start-up; false when no scene has that name.
    std::function<bool(const std::string& scene)> load;
    /// Resizes the screen (pixels).
    std::function<void(int width, int height)> setSize;
    /// Opens the store at a path ("" for a fresh temporary file); returns the path used or nullopt.
    std::function<std::optional<std::string>(const std::string& path)> openStore;
    /// Key press or release by key name ("G", "Space"); false for unknown keys.
    std::function<bool(const std::string& key, bool down)> key;
    /// Finger 0..9 down / moved / up at a pixel from the window's top-left ("down", "move", "up").
    std::function<void(int finger, const std::string& phase, Vector2 pixel)> touch;
    /// Controller button press or release by SDL name ("a", "start"); false for unknown names.
    std::function<bool(const std::string& button, bool down)> padButton;
    /// Controller axis value by SDL name ("leftx", "righttrigger"); false for unknown names.
    std::function<bool(const std::string& axis, float value)> padAxis;
    /// The mouse moves to a pixel from the window's top-left.
    std::function<void(Vector2 pixel)> mouseMove;
    /// Mouse button 0 (left) or 1 (right) goes down or up at a pixel from the window's top-left.
    std::function<void(int button, bool down, Vector2 pixel)> mouseButton;
    /// Turns the developer shortcuts on or off.
    std::function<void(bool on)> developerKeys;
    /// Centre of a UI element in pixels, or nullopt when there is no such active element.
    std::function<std::optional<Vector2>(const std::string& name)> elementCentre;
    /// Delivers a trigger enter between two objects, as the physics would; false when impossible.
    std::function<bool(const std::string& a, const std::string& b, std::string& error)> enter;
    /// Moves an object and its rigid body to a world position; false when there is no such object.
    std::function<bool(const std::string& name, float x, float y, float z)> teleport;
    /// Writes a screenshot of the current frame; false with a message on failure.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    /// Mean red, green and blue (0 to 255) around a pixel of the last screenshot; nullopt when there is
    /// none or the pixel is off it.
    std::function<std::optional<std::array<float, 3>>(Vector2 pixel)> shotColour;
};

/// Reads and runs one scenario. Exit codes: 0 all lines passed, 1 an expectation failed, 2 a malformed
/// line or unknown name.
class ScenarioRunner {
public:
    explicit ScenarioRunner(ScenarioHooks hooks) : mHooks(std::move(hooks)) {}

    /// Runs the file at `path`; messages go to `out` (prints) and `err` (failures).
    int RunFile(const std::string& path, std::ostream& out, std::ostream& err);
    /// Runs scenario text; `source` names it in messages.
    int RunText(const std::string& text, const std::string& source, std::ostream& out, std::ostream& err);

    /// Splits a line into words; double quotes group spaces and are kept in the word. Nullopt when a quote
    /// is left open.
    static std::optional<std::vector<std::string>> Tokenize(const std::string& line);

private:
    struct Outcome {
        int code = 0;
        std::string message;
    };
    Outcome RunLine(const std::vector<std::string>& words, std::ostream& out);
    Outcome Expect(const std::vector<std::string>& words);
    /// `expect colour R G B within T` and a screen position: the last screenshot's colour there.
    Outcome ExpectColour(const std::vector<std::string>& words);
    /// Runs `frames` frames of `dt` seconds, paced to the wall clock when `realtime`.
    void StepFrames(int frames, float dt, bool realtime = false);
    std::optional<Vector2> ScreenPoint(const std::vector<std::string>& words, size_t first,
                                       std::string& error);

    ScenarioHooks mHooks;
    std::vector<std::string> mKeysToRelease;
    int mNextClickFinger = 9;
    /// Where each finger of the `touch` command is while it is down.
    std::array<std::optional<Vector2>, 10> mFingerAt{};
    /// Where the `mouse` command last put the mouse.
    Vector2 mMouseAt;
};

} // namespace eng
