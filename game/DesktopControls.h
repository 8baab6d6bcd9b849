// The keyboard, mouse and game controller playing beside the touch controls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/ControlBindings.h"

#include <array>

namespace eng {
class Text;
} // namespace eng

namespace game {

class GUIControls;

/// On the controller's object: each frame turns the player's keys, mouse and controller into what the
/// touch controls would do in the same mode (on foot, driving, flying, paused, start screen), through
/// the same flags and button handlers, so that touch play is left exactly as it was. Writes a shared
/// value only while its own device is moving it, and hands it back at rest, so a finger on the HUD
/// always wins.
class DesktopControls : public eng::Component {
public:
    /// The player's bindings, loaded from the store at start.
    ControlBindings Bindings;
    /// Set in the scene: "Press Return to get in" beside the enter/exit button while it shows and the
    /// player uses a keyboard or a controller.
    eng::Ref<eng::Text> EnterPrompt;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Escape, P or Start: resume from the pause menu or settings, or pause the game view; Escape first
    /// frees a locked pointer (`pointerLocked`: now or at the last frame) without pausing.
    void HandlePause(GUIControls& gui, bool pointerLocked);
    void WalkAndLook(GUIControls& gui);
    void OnFootButtons(GUIControls& gui);
    void Drive(bool driving);
    /// The mouse or the right stick turns the chase camera round the car while driving.
    void LookRoundTheCar(GUIControls& gui, bool driving);
    void Fly(bool flying);
    /// Holds or lets go of helicopter button 1..6 as a finger on it would.
    void HoldHelicopterButton(int button, bool held);
    /// The enter/exit button while it shows.
    void PressEnterExit(GUIControls& gui);
    /// Names the enter/exit key or button for the prompts, and shows or hides EnterPrompt.
    void UpdatePrompt(GUIControls& gui);
    void LetGo();

    /// The walking keys' axes, eased.
    eng::Vector2 mKeyMove;
    /// This frame's camera turn input from the mouse and the right stick (the drag area's units).
    eng::Vector2 mLook;
    /// The right button or the right stick is holding the view where it was turned.
    bool mLookHeld = false;
    /// The pointer was locked at the last frame.
    bool mPointerLocked = false;
    bool mMoving = false;
    bool mLooking = false;
    bool mAimHeld = false;
    bool mFiring = false;
    bool mDriving = false;
    std::array<bool, 6> mHelicopterHeld{};
};

} // namespace game
