// Named buttons and axes that on-screen controls press from code and controllers read like keys.
#pragma once

#include <string>

namespace eng {

/// Process-wide virtual buttons ("Jump") and axes. A press or release made during a frame is seen from
/// the next frame on, as a key typed between frames would be, so the reader's place in the frame order
/// does not matter; down and up edges last exactly one frame.
class VirtualInput {
public:
    /// Presses a button (creating it on first use); pressing a held button gives a new down edge.
    static void PressButton(const std::string& name);
    /// Releases a button; releasing a button that is not held does nothing.
    static void ReleaseButton(const std::string& name);
    /// True while the button is held; false for buttons never pressed.
    static bool GetButton(const std::string& name);
    /// True only in the frame after the one in which the button was pressed.
    static bool GetButtonDown(const std::string& name);
    /// True only in the frame after the one in which the button was released.
    static bool GetButtonUp(const std::string& name);
    /// True once the button has been pressed or released at least once.
    static bool ButtonExists(const std::string& name);

    /// Overrides an axis with a value from code (an on-screen stick), clamped to [-1, 1], effective now.
    static void SetAxis(const std::string& name, float value);
    /// Hands an axis back to the keyboard.
    static void ClearAxis(const std::string& name);
    /// The value set from code, or else the keyboard's smoothed axis of that name.
    static float GetAxis(const std::string& name);

    /// Applies the presses and releases of the previous frame; called by Input::BeginFrame.
    static void BeginFrame();
    /// Forgets every button and axis.
    static void Reset();
};

} // namespace eng
