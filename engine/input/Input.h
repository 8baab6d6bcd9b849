// The player's keyboard, mouse and fingers as the current frame sees them, fed by SDL or by injection.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PadCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

#include <string>
#include <vector>

union SDL_Event;

namespace eng {

/// Process-wide input state. Events (from SDL or injected) queue up and take effect together at the next
/// BeginFrame, so a frame sees one consistent snapshot and every edge lasts exactly one frame.
///
/// Positions read from this class are screen pixels from the bottom-left corner with y up; positions given
/// to it (SDL events, injection) are pixels from the window's top-left corner, flipped with the screen
/// height known at the time they are given.
class Input {
public:
    /// True while the key is held in this frame.
    static bool GetKey(KeyCode key);
    /// True only in the frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True only in the frame in which the key came up.
    static bool GetKeyUp(KeyCode key);
    /// The same for a developer shortcut: always false while the developer keys are off, so a player's
    /// build never erases progress or changes money at a key press.
    static bool GetDevKey(KeyCode key);
    static bool GetDevKeyDown(KeyCode key);
    static bool GetDevKeyUp(KeyCode key);
    /// Turns the developer shortcuts on or off for the rest of the process (Reset leaves it alone). On
    /// until the app decides: off for a player's run unless started with `--dev`, on in scenario runs.
    static void SetDeveloperKeys(bool on);
    static bool DeveloperKeys();
    /// True while any key or mouse button is held.
    static bool AnyKey();

    /// "Horizontal" (A/D, left/right) or "Vertical" (S/W, down/up) in [-1, 1], moving towards the keys'
    /// direction at 3 per second and back to 0 at 3 per second, snapping through 0 on reversal. Uses
    /// unscaled time, so it runs while the game is paused. 0 for other names.
    static float GetAxis(const std::string& axisName);
    /// The same axes without smoothing: -1, 0 or 1.
    static float GetAxisRaw(const std::string& axisName);

    /// The mouse in screen pixels (bottom-left origin).
    static Vector2 MousePosition();
    /// Mouse buttons: 0 left, 1 right, 2 middle. Held / went down this frame / came up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// How far the mouse moved in this frame, in pixels (x right, y up); also while the pointer is locked
    /// to the window, when its position stays put.
    static Vector2 MouseDelta();
    /// Locks the pointer to the window, hidden, so that the mouse reports only motion (MouseDelta), or
    /// frees it. In a browser the page asks for the lock and Escape frees it first, as browsers do.
    static void SetPointerLocked(bool locked);
    /// True while the pointer is locked (as asked, or as the browser left it).
    static bool PointerLocked();
    /// Wheel notches turned in this frame, positive away from the player.
    static float MouseWheel();

    /// Controller buttons, on any connected controller: held / went down this frame / came up this frame.
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    /// A controller axis as reported, sticks -1 to 1 (y positive down), triggers 0 to 1; no dead zone.
    static float GetPadAxis(PadAxis axis);
    /// Controllers connected now (scenario injection counts as one while it holds anything).
    static int PadCount();

    /// What the player touched last: the touch screen, the keyboard or the controller. The mouse does
    /// not count (browsers on phones dress touches up as mouse events); Touch until a key is pressed.
    enum class Device { Touch, Keyboard, Gamepad };
    static Device LastDevice();

    /// Number of fingers in this frame's touch list (the mouse is not among them).
    static int TouchCount();
    /// The touch at an index of this frame's list, 0 <= index < TouchCount().
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    /// This frame's pointer changes in the order they happened: touches and the left mouse button (as
    /// pointer 0, only while pressed). The UI's event system consumes them.
    static const std::vector<PointerEvent>& PointerEvents();

    /// The screen size in pixels used to flip incoming positions; 1280 x 720 until told otherwise.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    /// The screen's edges kept clear for display cut-outs and system bars, in pixels.
    struct SafeInsets {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };
    /// Where the platform reports them (or a scenario sets them); none until told otherwise. Each inset is
    /// kept between 0 and a third of its screen side.
    static void SetSafeInsets(const SafeInsets& insets);
    static SafeInsets GetSafeInsets();

    /// Queues an SDL keyboard, mouse, finger or window-size event for the next frame.
    static void HandleEvent(const SDL_Event& event);
    /// Starts a frame: ends last frame's edges and finished touches, then applies the queued events.
    /// Called first thing in every frame, before the clock advances.
    static void BeginFrame();

    /// Queues a key change, as if typed.
    static void InjectKey(KeyCode key, bool down);
    /// Queues a finger change; finger ids 0..9, pixel from the window's top-left. Began on a finger that
    /// is already down restarts it; Moved or Ended on a finger that is up are ignored.
    static void InjectTouch(int finger, TouchPhase phase, Vector2 pixel);
    /// Queues a mouse button change at a pixel from the window's top-left.
    static void InjectMouseButton(int button, bool down, Vector2 pixel);
    /// Queues a mouse move to a pixel from the window's top-left.
    static void InjectMouseMove(Vector2 pixel);

    /// Queues a relative mouse movement (the pointer locked), in pixels with y down as SDL gives it.
    static void InjectMouseMotion(Vector2 relative);
    /// Queues a wheel turn of so many notches.
    static void InjectMouseWheel(float notches);
    /// Queues a controller button change or an axis value (clamped to the axis's range).
    static void InjectPadButton(PadButton button, bool down);
    static void InjectPadAxis(PadAxis axis, float value);
    /// Starts listening for controllers: those connected now and any plugged in later (a window's run;
    /// scenario runs leave it alone so that a controller on the desk cannot change their outcome).
    static void OpenControllers();
    /// Lets go of everything held once the queued changes are applied: keys and mouse buttons come up and
    /// fingers end as canceled at the next BeginFrame, so the game sees the releases it would from the
    /// player. For when the window stops hearing the player (page hidden, app in the background).
    static void ReleaseAll();

    /// Forgets every key, button, touch and queued event and restores the default screen size.
    static void Reset();
};

} // namespace eng
