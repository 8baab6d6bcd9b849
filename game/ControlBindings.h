// The player's keys and controller buttons for each action, kept in the store.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PadCode.h"

#include <array>
#include <optional>
#include <string>

namespace game {

/// Every action a keyboard or controller player has, in the order the settings list them.
enum class ControlAction {
    Forward,
    Back,
    Left,
    Right,
    Walk,
    Jump,
    Crouch,
    Aim,
    Fire,
    Reload,
    Weapon,
    Enter,
    Camera,
    Pause,
    Handbrake,
    RotorUp,
    RotorDown,
    Hover,
    YawLeft,
    YawRight,
    SlideLeft,
    SlideRight,
    Count
};

/// The bindings of all actions: one key a player may rebind and one fixed second key per action (the
/// arrows beside W/A/S/D, P beside Escape), one controller button a player may rebind, and the mouse
/// buttons of aiming and firing. Rebound keys and buttons live in the store under "Key<Action>" and
/// "Pad<Action>" (the key or button number plus one; absent or 0 is the default), beside the controller
/// settings "PadDeadZone" and "PadLookSpeed"; the game's other keys are untouched.
class ControlBindings {
public:
    static constexpr int cActionCount = static_cast<int>(ControlAction::Count);
    /// Dead zone of the sticks and the camera speed of the right stick when the store has none.
    static constexpr float cDefaultDeadZone = 0.2f;
    static constexpr float cDefaultLookSpeed = 1.0f;

    /// The settings' label of an action ("Jump", "Enter / leave").
    static std::string Label(ControlAction action);
    /// The action's name in store keys ("Jump", "Enter").
    static std::string Name(ControlAction action);

    /// Reads the bindings and controller settings from the store (defaults where it has none).
    void Load();
    /// Binds a key or a button to an action and stores it at once.
    void BindKey(ControlAction action, eng::KeyCode key);
    void BindPad(ControlAction action, eng::PadButton button);
    /// Every action back to its default key and button, the controller settings too; stored at once.
    void ResetToDefaults();
    void SetDeadZone(float deadZone);
    void SetLookSpeed(float speed);

    eng::KeyCode Key(ControlAction action) const { return mKeys[Index(action)]; }
    /// The fixed second key, or None.
    eng::KeyCode SecondKey(ControlAction action) const;
    std::optional<eng::PadButton> Pad(ControlAction action) const { return mPads[Index(action)]; }
    /// 0 left, 1 right, or nullopt: the mouse button that also does the action.
    static std::optional<int> Mouse(ControlAction action);
    float DeadZone() const { return mDeadZone; }
    float LookSpeed() const { return mLookSpeed; }

    /// The action's key, second key or mouse button is held, or its controller button is.
    bool Held(ControlAction action) const;
    /// One of them went down in this frame.
    bool Pressed(ControlAction action) const;
    /// What a prompt names for the action on that device: the key's name ("Return") or the controller
    /// button's ("X").
    std::string KeyLabel(ControlAction action) const;
    std::string PadLabel(ControlAction action) const;

    /// A stick pair with the dead zone taken out: 0 inside it, then rising from 0 to 1 at the edge.
    eng::Vector2 Stick(float x, float y) const;

private:
    static size_t Index(ControlAction action) { return static_cast<size_t>(action); }
    /// A developer key of the same letter wins while the developer shortcuts are on.
    static bool Usable(eng::KeyCode key);

    std::array<eng::KeyCode, cActionCount> mKeys{};
    std::array<std::optional<eng::PadButton>, cActionCount> mPads{};
    float mDeadZone = cDefaultDeadZone;
    float mLookSpeed = cDefaultLookSpeed;
};

} // namespace game
