/*
 * Maps each player action to a main key, a fixed second key, a controller button and, for aiming
 * and firing, a mouse button. Load fills the bindings from the store and falls back to the default
 * table; the Bind and Set methods change a value and save it at once. Held and Pressed then ask
 * the input system about every source of an action, and Stick shapes raw stick values with the
 * dead zone.
 */
#include "game/ControlBindings.h"

#include "engine/input/Input.h"
#include "engine/platform/Store.h"

#include <algorithm>
#include <cmath>

namespace game {

using eng::Input;
using eng::KeyCode;
using eng::PadButton;

namespace {

// One row per action, found by Index(action), so the rows must keep the order of those indices.
// The name is part of the store keys ("Key" or "Pad" plus name), so changing it loses saved
// bindings, while the label is only for display.
struct Default {
    const char* name;
    const char* label;
    KeyCode key;
    KeyCode second;
    std::optional<PadButton> pad;
};

// The controller's sticks and triggers walk, steer, turn the camera, drive and fly; the buttons here are
// what the player presses besides them.
constexpr std::array<Default, ControlBindings::cActionCount> cDefaults = {{
    {"Forward", "Forward / gas", KeyCode::W, KeyCode::UpArrow, std::nullopt},
    {"Back", "Back / brake", KeyCode::S, KeyCode::DownArrow, std::nullopt},
    {"Left", "Left / steer left", KeyCode::A, KeyCode::LeftArrow, std::nullopt},
    {"Right", "Right / steer right", KeyCode::D, KeyCode::RightArrow, std::nullopt},
    {"Walk", "Walk", KeyCode::LeftShift, KeyCode::None, PadButton::LeftStick},
    {"Jump", "Jump", KeyCode::Space, KeyCode::None, PadButton::A},
    {"Crouch", "Crouch", KeyCode::C, KeyCode::None, PadButton::B},
    {"Aim", "Aim", KeyCode::None, KeyCode::None, PadButton::LeftShoulder},
    {"Fire", "Fire", KeyCode::None, KeyCode::None, PadButton::RightShoulder},
    {"Reload", "Reload", KeyCode::R, KeyCode::None, PadButton::DpDown},
    {"Weapon", "Change weapon", KeyCode::E, KeyCode::Q, PadButton::DpRight},
    {"Enter", "Enter / leave", KeyCode::Return, KeyCode::F, PadButton::X},
    {"Camera", "Camera", KeyCode::Tab, KeyCode::None, PadButton::Y},
    {"Pause", "Pause", KeyCode::Escape, KeyCode::P, PadButton::Start},
    {"Handbrake", "Handbrake", KeyCode::Space, KeyCode::None, PadButton::A},
    {"RotorUp", "Helicopter up", KeyCode::Space, KeyCode::None, std::nullopt},
    {"RotorDown", "Helicopter down", KeyCode::C, KeyCode::None, std::nullopt},
    {"Hover", "Helicopter hover", KeyCode::H, KeyCode::None, PadButton::A},
    {"YawLeft", "Helicopter turn left", KeyCode::A, KeyCode::None, std::nullopt},
    {"YawRight", "Helicopter turn right", KeyCode::D, KeyCode::None, std::nullopt},
    {"SlideLeft", "Helicopter slide left", KeyCode::LeftArrow, KeyCode::None, std::nullopt},
    {"SlideRight", "Helicopter slide right", KeyCode::RightArrow, KeyCode::None, std::nullopt},
}};

// The letters the developer shortcuts use; a player's binding on one of them waits while they are on.
constexpr std::array cDeveloperKeys = {KeyCode::B, KeyCode::F, KeyCode::G, KeyCode::Q, KeyCode::E,
                                       KeyCode::Y, KeyCode::T, KeyCode::V, KeyCode::J, KeyCode::N};

// Controller buttons as their face reads, for prompts.
std::string PadFace(PadButton button) {
    switch (button) {
    case PadButton::A:
        return "A";
    case PadButton::B:
        return "B";
    case PadButton::X:
        return "X";
    case PadButton::Y:
        return "Y";
    case PadButton::Back:
        return "Back";
    case PadButton::Guide:
        return "Guide";
    case PadButton::Start:
        return "Start";
    case PadButton::LeftStick:
        return "Left stick";
    case PadButton::RightStick:
        return "Right stick";
    case PadButton::LeftShoulder:
        return "LB";
    case PadButton::RightShoulder:
        return "RB";
    case PadButton::DpUp:
        return "D-pad up";
    case PadButton::DpDown:
        return "D-pad down";
    case PadButton::DpLeft:
        return "D-pad left";
    case PadButton::DpRight:
        return "D-pad right";
    // Not a button but the end of the range; it gets the empty text below.
    case PadButton::Count:
        break;
    }
    return "";
}

} // namespace

std::string ControlBindings::Label(ControlAction action) {
    return cDefaults[Index(action)].label;
}

std::string ControlBindings::Name(ControlAction action) {
    return cDefaults[Index(action)].name;
}

// Bindings are stored as code plus one, so that 0 can mean "use the default". A key with code 5 is
// stored as 6 and read back as 5. A stored key of 1 would be code 0 and is refused, but a stored
// button of 1 is accepted as the first button.
void ControlBindings::Load() {
    eng::Store& store = eng::Store::Instance();
    for (size_t i = 0; i < cDefaults.size(); ++i) {
        const std::string name = cDefaults[i].name;
        const int key = store.GetInt("Key" + name);
        mKeys[i] = key > 1 && key <= static_cast<int>(KeyCode::Count) ? static_cast<KeyCode>(key - 1)
                                                                      : cDefaults[i].key;
        const int pad = store.GetInt("Pad" + name);
        mPads[i] = pad > 0 && pad <= static_cast<int>(PadButton::Count)
                       ? std::optional(static_cast<PadButton>(pad - 1))
                       : cDefaults[i].pad;
    }
    const float deadZone = store.GetFloat("PadDeadZone");
    // The upper limit keeps Stick's divisor, one minus the dead zone, at 0.1 or more. Zero or a
    // negative value selects the default.
    mDeadZone = deadZone > 0.0f ? std::min(deadZone, 0.9f) : cDefaultDeadZone;
    const float look = store.GetFloat("PadLookSpeed");
    mLookSpeed = look > 0.0f ? look : cDefaultLookSpeed;
}

// Does not look for the same key on other actions: sharing is allowed, as the defaults already put
// Space on Jump, Handbrake and RotorUp.
void ControlBindings::BindKey(ControlAction action, KeyCode key) {
    if (key <= KeyCode::None || key >= KeyCode::Count) {
        return;
    }
    mKeys[Index(action)] = key;
    eng::Store::Instance().SetInt("Key" + Name(action), static_cast<int>(key) + 1);
}

void ControlBindings::BindPad(ControlAction action, PadButton button) {
    if (button >= PadButton::Count) {
        return;
    }
    mPads[Index(action)] = button;
    eng::Store::Instance().SetInt("Pad" + Name(action), static_cast<int>(button) + 1);
}

void ControlBindings::ResetToDefaults() {
    eng::Store& store = eng::Store::Instance();
    for (size_t i = 0; i < cDefaults.size(); ++i) {
        mKeys[i] = cDefaults[i].key;
        mPads[i] = cDefaults[i].pad;
        // Saves 0 and not the default's code, so later changes to the default table still reach
        // this player. The dead zone and look speed below are saved as actual values.
        store.SetInt("Key" + std::string(cDefaults[i].name), 0);
        store.SetInt("Pad" + std::string(cDefaults[i].name), 0);
    }
    SetDeadZone(cDefaultDeadZone);
    SetLookSpeed(cDefaultLookSpeed);
}

void ControlBindings::SetDeadZone(float deadZone) {
    mDeadZone = std::clamp(deadZone, 0.05f, 0.9f);
    eng::Store::Instance().SetFloat("PadDeadZone", mDeadZone);
}

void ControlBindings::SetLookSpeed(float speed) {
    mLookSpeed = std::clamp(speed, 0.1f, 5.0f);
    eng::Store::Instance().SetFloat("PadLookSpeed", mLookSpeed);
}

KeyCode ControlBindings::SecondKey(ControlAction action) const {
    return cDefaults[Index(action)].second;
}

// Mouse buttons are fixed and cannot be rebound: 0 is the left and 1 the right.
std::optional<int> ControlBindings::Mouse(ControlAction action) {
    if (action == ControlAction::Aim) {
        return 1;
    }
    if (action == ControlAction::Fire) {
        return 0;
    }
    return std::nullopt;
}

// While the developer keys are on, a binding on one of their letters is ignored. By default Enter
// then still works with Return but not F, and Weapon, on E and Q, is left with its controller
// button.
bool ControlBindings::Usable(KeyCode key) {
    if (key == KeyCode::None) {
        return false;
    }
    return !Input::DeveloperKeys() ||
           std::find(cDeveloperKeys.begin(), cDeveloperKeys.end(), key) == cDeveloperKeys.end();
}

// One active source is enough, and Usable filters only the keys, so the controller and mouse work
// in either mode.
bool ControlBindings::Held(ControlAction action) const {
    const KeyCode key = Key(action);
    const KeyCode second = SecondKey(action);
    const std::optional<PadButton> pad = Pad(action);
    const std::optional<int> mouse = Mouse(action);
    return (Usable(key) && Input::GetKey(key)) || (Usable(second) && Input::GetKey(second)) ||
           (pad && Input::GetPadButton(*pad)) || (mouse && Input::GetMouseButton(*mouse));
}

// Each source is asked for its own new press, so pressing a second source while the first is still
// down counts again.
bool ControlBindings::Pressed(ControlAction action) const {
    const KeyCode key = Key(action);
    const KeyCode second = SecondKey(action);
    const std::optional<PadButton> pad = Pad(action);
    const std::optional<int> mouse = Mouse(action);
    return (Usable(key) && Input::GetKeyDown(key)) || (Usable(second) && Input::GetKeyDown(second)) ||
           (pad && Input::GetPadButtonDown(*pad)) || (mouse && Input::GetMouseButtonDown(*mouse));
}

std::string ControlBindings::KeyLabel(ControlAction action) const {
    const std::optional<int> mouse = Mouse(action);
    // The mouse button is named only while no key is bound. After binding a key to Fire the prompt
    // shows that key, though the left button still fires.
    if (Key(action) == KeyCode::None && mouse) {
        return *mouse == 0 ? "Left mouse button" : "Right mouse button";
    }
    return eng::KeyName(Key(action));
}

std::string ControlBindings::PadLabel(ControlAction action) const {
    const std::optional<PadButton> pad = Pad(action);
    return pad ? PadFace(*pad) : std::string();
}

// Applies the dead zone to the stick's length and not to each axis, which keeps the direction, and
// stretches the rest so that movement starts from zero at the edge. With a dead zone of 0.2, (0.6,
// 0) has length 0.6 and becomes (0.4 / 0.8, 0) = (0.5, 0).
eng::Vector2 ControlBindings::Stick(float x, float y) const {
    const float length = std::sqrt(x * x + y * y);
    // Also returns for a centred stick, keeping a zero length out of the division below.
    if (length <= mDeadZone) {
        return {0.0f, 0.0f};
    }
    // The cap matters in the corners: (1, 1) has length 1.41 and comes out as about (0.71, 0.71),
    // no faster than a straight push.
    const float scaled = std::min((length - mDeadZone) / (1.0f - mDeadZone), 1.0f);
    return {x / length * scaled, y / length * scaled};
}

} // namespace game
