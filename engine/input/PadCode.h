// Game controller buttons and axes, in the order and under the names SDL's game controller API uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A button of the standard controller layout (A at the bottom of the right cluster).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpUp,
    DpDown,
    DpLeft,
    DpRight,
    Count
};

/// A stick axis (-1 left or up to 1 right or down) or a trigger (0 released to 1 fully pulled).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// The button of an SDL name ("a", "start", "leftshoulder", "dpup"), case-insensitively; nullopt else.
std::optional<PadButton> PadButtonFromName(std::string_view name);
/// The axis of an SDL name ("leftx", "righty", "lefttrigger"), case-insensitively; nullopt else.
std::optional<PadAxis> PadAxisFromName(std::string_view name);
/// The SDL name of a button or an axis, as the From functions read it back.
std::string PadButtonName(PadButton button);
std::string PadAxisName(PadAxis axis);

} // namespace eng
