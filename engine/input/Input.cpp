// Input state: queued raw changes applied once per frame, axis smoothing and the SDL event mapping.
#include "engine/input/Input.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace eng {

namespace {

// Turns raw input into per-frame state that the rest of the engine can poll. HandleEvent
// translates SDL events into Inject calls, which check their arguments and append to one queue;
// ReleaseAll adds releases to the same queue. BeginFrame clears the previous frame's edges and
// then replays the queue in arrival order through the Apply helpers, so the getters give the same
// answers throughout a frame. The state lives in a single State reached through S(), and Reset
// replaces it for a new run, keeping open controllers.
constexpr int cKeyCount = static_cast<int>(KeyCode::Count);
constexpr int cMouseButtons = 3;
constexpr int cMaxFingers = 10;
constexpr int cPadButtons = static_cast<int>(PadButton::Count);
constexpr int cPadAxes = static_cast<int>(PadAxis::Count);
// A stick past this far is the player's hand, not a worn stick's drift, for telling the last device.
constexpr float cPadActivity = 0.5f;
// Stands in until SetScreenSize is called, and again after Reset. The height matters most, because
// FromWindow flips y with it.
constexpr int cDefaultWidth = 1280;
constexpr int cDefaultHeight = 720;
// The usual keyboard axis feel: a third of a second to full deflection and back to rest.
constexpr float cAxisSensitivity = 3.0f;
constexpr float cAxisGravity = 3.0f;

// Count is not an axis; it sizes the array of smoothed values and bounds the smoothing loop.
enum class AxisId { Horizontal, Vertical, Count };

// One pending change. Which fields count depends on kind, and the rest keep their defaults.
// Whoever queues a change must keep key and index in range, because the Apply helpers index arrays
// with them unchecked.
struct QueuedChange {
    enum class Kind { Key, Touch, MouseButton, MouseMove, MouseMotion, MouseWheel, PadButton, PadAxis };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    // A finger id, mouse button, controller button or controller axis, depending on kind.
    int index = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels with y up, already converted when queued; for MouseMotion it is an offset
    // rather than a place.
    Vector2 position;
    // Wheel notches or a controller axis value.
    float amount = 0.0f;
};

// Ties an SDL touch device and finger pair to a small id, which is the entry's index in
// State::sdlFingers. The entry is taken on finger down and freed on finger up or by ReleaseAll.
struct SdlFinger {
    int64_t touchId = 0;
    int64_t fingerId = 0;
    bool used = false;
};

// Everything the getters read. The held arrays last across frames, while the down and up arrays,
// the mouse delta, the wheel and the pointer events describe one frame and are cleared by
// BeginFrame.
struct State {
    std::array<bool, cKeyCount> held{};
    std::array<bool, cKeyCount> down{};
    std::array<bool, cKeyCount> up{};
    std::array<bool, cMouseButtons> mouseHeld{};
    std::array<bool, cMouseButtons> mouseDown{};
    std::array<bool, cMouseButtons> mouseUp{};
    Vector2 mousePosition;
    Vector2 mouseDelta;
    float mouseWheel = 0.0f;
    // All open controllers feed this one set of buttons and axes; nothing here records which
    // controller a change came from.
    std::array<bool, cPadButtons> padHeld{};
    std::array<bool, cPadButtons> padDown{};
    std::array<bool, cPadButtons> padUp{};
    std::array<float, cPadAxes> padAxis{};
    // Controllers opened by OpenPad, without duplicates. ClosePad closes them, and Reset carries
    // the list over.
    std::vector<SDL_GameController*> pads;
    // Changed by key presses, touches, controller button presses and firm axis movement. Mouse
    // changes leave it alone.
    Input::Device lastDevice = Input::Device::Touch;
    bool pointerLocked = false;
    // One entry per finger, holding only its latest phase. An ended or cancelled touch stays for
    // the rest of its frame so that it can be seen.
    std::vector<Touch> touches;
    // Each accepted touch or left-button change in order, so a tap that starts and ends within one
    // frame still shows both steps here.
    std::vector<PointerEvent> pointerEvents;
    std::vector<QueuedChange> queue;
    std::array<float, static_cast<int>(AxisId::Count)> axis{};
    // The frame whose time the smoothed axes have absorbed; smoothing runs lazily once per frame.
    int axisFrame = 0;
    std::array<SdlFinger, cMaxFingers> sdlFingers{};
    int width = cDefaultWidth;
    int height = cDefaultHeight;
    Input::SafeInsets insets;
};

// Built on first use, so it is ready whichever caller comes first, and shared by the whole
// process.
State& S() {
    static State state;
    return state;
}

// Outside State so that a new run's Reset keeps the choice the app made at start-up.
bool gDeveloperKeys = true;

int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}

// Both ends are excluded: None is no key, and Count would index one past the end of the key
// arrays.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

/// Window pixels (top-left origin, y down) to screen pixels (bottom-left origin, y up).
Vector2 FromWindow(Vector2 pixel) {
    // With a height of 720, a window y of 180 becomes 540. Converting twice would undo the flip,
    // so positions taken from State must not pass through here again.
    return {pixel.x, static_cast<float>(S().height) - pixel.y};
}

// Reads the held keys without smoothing. Two keys for the same direction still give 1, and
// opposite keys cancel: D with RightArrow gives 1, D with A gives 0.
float RawAxis(AxisId id) {
    const State& s = S();
    auto held = [&s](KeyCode k) { return s.held[KeyIndex(k)]; };
    float value = 0.0f;
    if (id == AxisId::Horizontal) {
        value += (held(KeyCode::D) || held(KeyCode::RightArrow)) ? 1.0f : 0.0f;
        value -= (held(KeyCode::A) || held(KeyCode::LeftArrow)) ? 1.0f : 0.0f;
    } else {
        value += (held(KeyCode::W) || held(KeyCode::UpArrow)) ? 1.0f : 0.0f;
        value -= (held(KeyCode::S) || held(KeyCode::DownArrow)) ? 1.0f : 0.0f;
    }
    return value;
}

std::optional<AxisId> AxisFromName(const std::string& name) {
    if (name == "Horizontal") {
        return AxisId::Horizontal;
    }
    if (name == "Vertical") {
        return AxisId::Vertical;
    }
    return std::nullopt;
}

/// Brings the smoothed axes up to date with the time of the current frame.
void SmoothAxesToNow() {
    State& s = S();
    // A second call in the same frame must do nothing, or the axes would move by the frame's time
    // once per reader.
    if (s.axisFrame == Time::FrameCount()) {
        return;
    }
    s.axisFrame = Time::FrameCount();
    // Unscaled time keeps the axis feel the same when game time is slowed down or paused.
    const float dt = Time::UnscaledDeltaTime();
    for (int i = 0; i < static_cast<int>(AxisId::Count); ++i) {
        const float target = RawAxis(static_cast<AxisId>(i));
        float& current = s.axis[i];
        if (target != 0.0f) {
            // Reversing direction drops the old deflection at once instead of easing back through
            // it. At 0.6 with the opposite key now held and dt at 0.02, the axis goes to 0 and
            // then to -0.06 in the same step.
            if (current != 0.0f && Mathf::Sign(current) != Mathf::Sign(target)) {
                current = 0.0f;
            }
            current = Mathf::MoveTowards(current, target, cAxisSensitivity * dt);
        } else {
            current = Mathf::MoveTowards(current, 0.0f, cAxisGravity * dt);
        }
    }
}

// The pointer refers into the touches vector, so it must not be kept across an insertion or
// removal there.
Touch* FindTouch(int finger) {
    for (Touch& t : S().touches) {
        if (t.fingerId == finger) {
            return &t;
        }
    }
    return nullptr;
}

// Only real transitions set an edge, so a repeated press or a stray release changes no key state.
// A press and release queued for the same frame leave held false but both down and up true, which
// lets a quick tap be noticed.
void ApplyKey(const QueuedChange& c) {
    State& s = S();
    const int k = KeyIndex(c.key);
    if (c.down) {
        s.lastDevice = Input::Device::Keyboard;
    }
    if (c.down && !s.held[k]) {
        s.held[k] = true;
        s.down[k] = true;
    } else if (!c.down && s.held[k]) {
        s.held[k] = false;
        s.up[k] = true;
    }
}

void ApplyTouch(const QueuedChange& c) {
    State& s = S();
    s.lastDevice = Input::Device::Touch;
    Touch* touch = FindTouch(c.index);
    switch (c.phase) {
    case TouchPhase::Began:
        // A finger id can begin again while its ended touch is still listed from the same frame.
        // The entry is then reused, keeping one entry per id.
        if (touch == nullptr) {
            s.touches.push_back({});
            touch = &s.touches.back();
        }
        *touch = Touch{c.index, c.position, Vector2::Zero(), TouchPhase::Began};
        break;
    case TouchPhase::Moved:
        // A move is only meaningful for a finger that is down; late moves after a lift are dropped
        // without a pointer event.
        if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            return;
        }
        // Adds up, since several moves can arrive in one frame.
        touch->deltaPosition += c.position - touch->position;
        touch->position = c.position;
        // Began survives moves within its first frame; otherwise code polling for new touches
        // would miss a finger that lands and slides at once.
        if (touch->phase != TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            return;
        }
        touch->deltaPosition += c.position - touch->position;
        touch->position = c.position;
        touch->phase = c.phase;
        break;
    case TouchPhase::Stationary:
        return;
    }
    // Reached only by changes that were accepted; the early returns above skip it.
    s.pointerEvents.push_back({c.index, c.phase, c.position});
}

void ApplyMouseButton(const QueuedChange& c) {
    State& s = S();
    // The position is taken even if the button state turns out to be unchanged. It adds nothing to
    // mouseDelta, which is built from moves and relative motion.
    s.mousePosition = c.position;
    const int b = c.index;
    if (c.down == s.mouseHeld[b]) {
        return;
    }
    s.mouseHeld[b] = c.down;
    (c.down ? s.mouseDown : s.mouseUp)[b] = true;
    // The left button doubles as pointer 0, the same id as the first finger slot, so pointer code
    // can treat mouse and touch alike. Other buttons produce no pointer events.
    if (b == 0) {
        s.pointerEvents.push_back({0, c.down ? TouchPhase::Began : TouchPhase::Ended, c.position});
    }
}

void ApplyMouseMove(const QueuedChange& c) {
    State& s = S();
    if (c.position == s.mousePosition) {
        return;
    }
    s.mouseDelta += c.position - s.mousePosition;
    s.mousePosition = c.position;
    // Moves count as pointer events only during a left-button drag; a hovering mouse just updates
    // position and delta.
    if (s.mouseHeld[0]) {
        s.pointerEvents.push_back({0, TouchPhase::Moved, c.position});
    }
}

void ApplyPadButton(const QueuedChange& c) {
    State& s = S();
    const int b = c.index;
    if (c.down) {
        s.lastDevice = Input::Device::Gamepad;
    }
    // Repeats are ignored, which also lets ReleasePad send a release for every button without
    // creating false up edges.
    if (c.down == s.padHeld[b]) {
        return;
    }
    s.padHeld[b] = c.down;
    (c.down ? s.padDown : s.padUp)[b] = true;
}

void ApplyPadAxis(const QueuedChange& c) {
    State& s = S();
    s.padAxis[c.index] = c.amount;
    // The absolute value lets either stick direction count. Exactly 0.5 does not, and neither does
    // the centring done by ReleasePad.
    if (std::abs(c.amount) > cPadActivity) {
        s.lastDevice = Input::Device::Gamepad;
    }
}

/// Lets go of every controller button and centres every axis, as when the last controller is unplugged.
void ReleasePad() {
    for (int b = 0; b < cPadButtons; ++b) {
        Input::InjectPadButton(static_cast<PadButton>(b), false);
    }
    for (int a = 0; a < cPadAxes; ++a) {
        Input::InjectPadAxis(static_cast<PadAxis>(a), 0.0f);
    }
}

// Takes a device index, as SDL sends with an added event, not the instance id that ClosePad takes.
void OpenPad(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    auto& pads = S().pads;
    // SDL returns the same pointer for a controller that is already open, so the search keeps
    // PadCount from counting it twice.
    if (pad != nullptr && std::find(pads.begin(), pads.end(), pad) == pads.end()) {
        pads.push_back(pad);
    }
}

// Takes the instance id that SDL sends with a removed event. Controllers that are not in the list
// are left untouched.
void ClosePad(SDL_JoystickID instance) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance);
    auto& pads = S().pads;
    if (pad == nullptr || std::find(pads.begin(), pads.end(), pad) == pads.end()) {
        return;
    }
    // Removed from the list before closing, so that the list never holds a closed controller.
    std::erase(pads, pad);
    SDL_GameControllerClose(pad);
    // What the unplugged controller held would otherwise stay held for good.
    ReleasePad();
}

// Maps the key's symbol under the current keyboard layout, not its physical place. The range cases
// need KeyCode to keep letters, digits, function keys and keypad 1 to 9 in unbroken runs: SDLK_c
// lies two past SDLK_a and so becomes KeyCode::A plus 2. Keys without a mapping give nullopt, and
// HandleEvent ignores them.
std::optional<KeyCode> FromSdlKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(KeyIndex(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(KeyIndex(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(KeyIndex(KeyCode::F1) + (sym - SDLK_F1));
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return static_cast<KeyCode>(KeyIndex(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    }
    switch (sym) {
    // Handled apart from the keypad range because SDL numbers keypad 0 after keypad 9.
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    default:
        return std::nullopt;
    }
}

// SDL counts left, middle, right from 1, while the engine uses 0 for left, 1 for right and 2 for
// middle. Extra buttons give -1 and are dropped by the caller.
int FromSdlMouseButton(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

/// The small finger id of an SDL finger; a new finger takes the lowest free id. -1 when all are taken.
int SdlFingerSlot(int64_t touchId, int64_t fingerId, bool allocate) {
    auto& fingers = S().sdlFingers;
    // The full search for a known finger comes first; taking the first free entry straight away
    // could give one finger two ids.
    for (int i = 0; i < cMaxFingers; ++i) {
        if (fingers[i].used && fingers[i].touchId == touchId && fingers[i].fingerId == fingerId) {
            return i;
        }
    }
    // Only a finger down may claim a slot. A move or lift of a finger that has no slot gets -1 and
    // is ignored.
    if (!allocate) {
        return -1;
    }
    for (int i = 0; i < cMaxFingers; ++i) {
        if (!fingers[i].used) {
            fingers[i] = {touchId, fingerId, true};
            return i;
        }
    }
    return -1;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && S().held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().down[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().up[KeyIndex(key)];
}

// The GetDevKey family reports false while developer keys are off; the plain getters for the same
// keys keep working.
bool Input::GetDevKey(KeyCode key) {
    return gDeveloperKeys && GetKey(key);
}
bool Input::GetDevKeyDown(KeyCode key) {
    return gDeveloperKeys && GetKeyDown(key);
}
bool Input::GetDevKeyUp(KeyCode key) {
    return gDeveloperKeys && GetKeyUp(key);
}

void Input::SetDeveloperKeys(bool on) {
    gDeveloperKeys = on;
}
bool Input::DeveloperKeys() {
    return gDeveloperKeys;
}

// Covers keyboard keys and mouse buttons, but not touches or controllers.
bool Input::AnyKey() {
    const State& s = S();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}

// The first call in a frame advances the smoothing, and later ones read the stored value. An
// unknown axis name reads as 0.
float Input::GetAxis(const std::string& axisName) {
    const std::optional<AxisId> id = AxisFromName(axisName);
    if (!id) {
        return 0.0f;
    }
    SmoothAxesToNow();
    return S().axis[static_cast<int>(*id)];
}

float Input::GetAxisRaw(const std::string& axisName) {
    const std::optional<AxisId> id = AxisFromName(axisName);
    return id ? RawAxis(*id) : 0.0f;
}

Vector2 Input::MousePosition() {
    return S().mousePosition;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < cMouseButtons && S().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < cMouseButtons && S().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < cMouseButtons && S().mouseUp[button];
}

Vector2 Input::MouseDelta() {
    return S().mouseDelta;
}

void Input::SetPointerLocked(bool locked) {
    // The request is stored even without a video subsystem, so PointerLocked still answers when no
    // window exists.
    S().pointerLocked = locked;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
}

bool Input::PointerLocked() {
    // SDL's own mode is trusted only while one of its windows has mouse focus; otherwise the last
    // known value stands.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetMouseFocus() != nullptr) {
        // The browser lets go of the lock by itself on Escape or when the page loses focus.
        S().pointerLocked = SDL_GetRelativeMouseMode() == SDL_TRUE;
    }
    return S().pointerLocked;
}

float Input::MouseWheel() {
    return S().mouseWheel;
}

bool Input::GetPadButton(PadButton button) {
    const int b = static_cast<int>(button);
    return b >= 0 && b < cPadButtons && S().padHeld[b];
}
bool Input::GetPadButtonDown(PadButton button) {
    const int b = static_cast<int>(button);
    return b >= 0 && b < cPadButtons && S().padDown[b];
}
bool Input::GetPadButtonUp(PadButton button) {
    const int b = static_cast<int>(button);
    return b >= 0 && b < cPadButtons && S().padUp[b];
}

float Input::GetPadAxis(PadAxis axis) {
    const int a = static_cast<int>(axis);
    return a >= 0 && a < cPadAxes ? S().padAxis[a] : 0.0f;
}

// Counts open controllers, but reports at least one while any button is held or any axis is off
// centre. Injected controller input therefore counts as a controller even when none is plugged in.
int Input::PadCount() {
    const State& s = S();
    const bool injected = std::any_of(s.padHeld.begin(), s.padHeld.end(), [](bool b) { return b; }) ||
                          std::any_of(s.padAxis.begin(), s.padAxis.end(), [](float v) { return v != 0.0f; });
    return std::max(static_cast<int>(s.pads.size()), injected ? 1 : 0);
}

Input::Device Input::LastDevice() {
    return S().lastDevice;
}

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    // An index out of range gives a default Touch instead of failing.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}

// Refers to the live list, whose contents change at the next BeginFrame or Reset.
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().pointerEvents;
}

void Input::SetScreenSize(int width, int height) {
    // At least one pixel per side, so a window reported as zero-sized never yields a zero width or
    // height.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}

int Input::ScreenWidth() {
    return S().width;
}
int Input::ScreenHeight() {
    return S().height;
}

// The limits come from the current screen size, so set that first. Each inset is held between 0
// and a third of its side, which leaves at least the middle third usable: at a width of 1280, a
// left inset of 500 becomes about 426.7.
void Input::SetSafeInsets(const SafeInsets& insets) {
    const auto clamp = [](float inset, int side) {
        return std::clamp(inset, 0.0f, static_cast<float>(side) / 3.0f);
    };
    State& state = S();
    state.insets = {clamp(insets.left, state.width), clamp(insets.top, state.height),
                    clamp(insets.right, state.width), clamp(insets.bottom, state.height)};
}

Input::SafeInsets Input::GetSafeInsets() {
    return S().insets;
}

// Feeds one SDL event into the queue. Nothing queued here is visible to the getters until
// BeginFrame, though screen size, open controllers and finger slots change at once.
void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system's auto-repeat is dropped; holding a key is already expressed by the held
        // state.
        if (event.key.repeat == 0) {
            if (const std::optional<KeyCode> key = FromSdlKey(event.key.keysym.sym)) {
                InjectKey(*key, event.type == SDL_KEYDOWN);
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches synthesise mouse events too; the finger events already carry them.
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            const int button = FromSdlMouseButton(event.button.button);
            if (button >= 0) {
                InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                  {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            // In relative mode the cursor does not travel, so only the offset is of use; it feeds
            // mouseDelta and leaves mousePosition alone.
            if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
                InjectMouseMotion(
                    {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
            } else {
                InjectMouseMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float notches = static_cast<float>(event.wheel.y);
            // With flipped scrolling SDL reports the opposite sign, and negating it restores the
            // usual direction.
            InjectMouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenPad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL's number is cast straight to PadButton, so that enum has to follow SDL's button
        // order, as PadAxis has to follow its axis order. Buttons past Count are ignored.
        if (event.cbutton.button < cPadButtons) {
            InjectPadButton(static_cast<PadButton>(event.cbutton.button),
                            event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis < cPadAxes) {
            // SDL's axes run from -32768 to 32767, its triggers from 0 to 32767.
            InjectPadAxis(static_cast<PadAxis>(event.caxis.axis),
                          static_cast<float>(event.caxis.value) / 32767.0f);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL can also make touches out of mouse input; the mouse events already cover those.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        const bool down = event.type == SDL_FINGERDOWN;
        const int slot = SdlFingerSlot(event.tfinger.touchId, event.tfinger.fingerId, down);
        if (slot < 0) {
            break;
        }
        // SDL gives finger positions as fractions of the window. At 1280 by 720, (0.5, 0.25) is
        // window pixel (640, 180), which InjectTouch stores as (640, 540).
        const Vector2 pixel{event.tfinger.x * static_cast<float>(S().width),
                            event.tfinger.y * static_cast<float>(S().height)};
        const TouchPhase phase =
            down ? TouchPhase::Began : (event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
        InjectTouch(slot, phase, pixel);
        // Freed only after the lift is queued under this id. A new finger may reuse the slot in
        // the same frame, and queue order keeps the lift ahead of the new touch.
        if (event.type == SDL_FINGERUP) {
            S().sdlFingers[slot].used = false;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SetScreenSize(event.window.data1, event.window.data2);
        }
        break;
    default:
        break;
    }
}

// Call once per frame, before anything reads input. The order matters: old edges are cleared
// before the queue is applied, or the new ones would be lost with them.
void Input::BeginFrame() {
    State& s = S();
    // The frame that just ended still owes its smoothing if nobody asked for an axis during it.
    SmoothAxesToNow();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseDelta = Vector2::Zero();
    s.mouseWheel = 0.0f;
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.pointerEvents.clear();
    // These touches were shown as ended for one full frame and can go now.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        // A finger with no change this frame stays Stationary; a queued move turns it into Moved
        // below.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::Zero();
    }
    // Changes queued while applying (none today) wait for the next frame.
    std::vector<QueuedChange> queue;
    // Swapping empties the shared queue first, so the loop runs over a list that nothing else can
    // grow.
    queue.swap(s.queue);
    for (const QueuedChange& change : queue) {
        switch (change.kind) {
        case QueuedChange::Kind::Key:
            ApplyKey(change);
            break;
        case QueuedChange::Kind::Touch:
            ApplyTouch(change);
            break;
        case QueuedChange::Kind::MouseButton:
            ApplyMouseButton(change);
            break;
        case QueuedChange::Kind::MouseMove:
            ApplyMouseMove(change);
            break;
        case QueuedChange::Kind::MouseMotion:
            s.mouseDelta += change.position;
            break;
        case QueuedChange::Kind::MouseWheel:
            s.mouseWheel += change.amount;
            break;
        case QueuedChange::Kind::PadButton:
            ApplyPadButton(change);
            break;
        case QueuedChange::Kind::PadAxis:
            ApplyPadAxis(change);
            break;
        }
    }
    // Runs last, when this frame's changes are already in place.
    VirtualInput::BeginFrame();
}

// Entry point for key changes, from SDL or from code. Bad keys are turned away here, which is why
// ApplyKey needs no check of its own.
void Input::InjectKey(KeyCode key, bool down) {
    if (!ValidKey(key)) {
        return;
    }
    QueuedChange change;
    change.kind = QueuedChange::Kind::Key;
    change.key = key;
    change.down = down;
    S().queue.push_back(change);
}

void Input::InjectTouch(int finger, TouchPhase phase, Vector2 pixel) {
    if (finger < 0 || finger >= cMaxFingers) {
        return;
    }
    QueuedChange change;
    change.kind = QueuedChange::Kind::Touch;
    change.index = finger;
    change.phase = phase;
    // Converted with the height known now, so a later resize does not move touches already queued.
    change.position = FromWindow(pixel);
    S().queue.push_back(change);
}

void Input::InjectMouseButton(int button, bool down, Vector2 pixel) {
    if (button < 0 || button >= cMouseButtons) {
        return;
    }
    QueuedChange change;
    change.kind = QueuedChange::Kind::MouseButton;
    change.index = button;
    change.down = down;
    change.position = FromWindow(pixel);
    S().queue.push_back(change);
}

void Input::InjectMouseMove(Vector2 pixel) {
    QueuedChange change;
    change.kind = QueuedChange::Kind::MouseMove;
    change.position = FromWindow(pixel);
    S().queue.push_back(change);
}

void Input::InjectMouseMotion(Vector2 relative) {
    QueuedChange change;
    change.kind = QueuedChange::Kind::MouseMotion;
    // An offset has no origin to flip about, so only the sign of y changes: (5, 3) in window terms
    // becomes (5, -3).
    change.position = {relative.x, -relative.y};
    S().queue.push_back(change);
}

void Input::InjectMouseWheel(float notches) {
    QueuedChange change;
    change.kind = QueuedChange::Kind::MouseWheel;
    change.amount = notches;
    S().queue.push_back(change);
}

void Input::InjectPadButton(PadButton button, bool down) {
    const int b = static_cast<int>(button);
    if (b < 0 || b >= cPadButtons) {
        return;
    }
    QueuedChange change;
    change.kind = QueuedChange::Kind::PadButton;
    change.index = b;
    change.down = down;
    S().queue.push_back(change);
}

void Input::InjectPadAxis(PadAxis axis, float value) {
    const int a = static_cast<int>(axis);
    if (a < 0 || a >= cPadAxes) {
        return;
    }
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    QueuedChange change;
    change.kind = QueuedChange::Kind::PadAxis;
    change.index = a;
    // Triggers rest at 0 and never go negative, while sticks cover both directions. The clamp also
    // trims SDL's lowest value, since -32768 / 32767 falls just below -1.
    change.amount = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    S().queue.push_back(change);
}

void Input::OpenControllers() {
    // Already started, so there is nothing to do; this makes repeated calls harmless.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    // SDL reports each controller already connected as an added device, so all of them go one way.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    // Without controller events HandleEvent would never hear of the devices, since opening them
    // depends on the added event.
    SDL_GameControllerEventState(SDL_ENABLE);
}

// Queues a release for every key, mouse button and finger that would otherwise be down, plus the
// whole controller. It takes effect at the next BeginFrame, so readers see ordinary up edges and
// cancelled touches.
void Input::ReleaseAll() {
    State& s = S();
    // What will be held once the queue is applied: the current state with the queued changes over it.
    std::array<bool, cKeyCount> keys = s.held;
    std::array<bool, cMouseButtons> buttons = s.mouseHeld;
    std::array<std::optional<Vector2>, cMaxFingers> fingers{};
    for (const Touch& t : s.touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && t.fingerId >= 0 &&
            t.fingerId < cMaxFingers) {
            fingers[static_cast<size_t>(t.fingerId)] = t.position;
        }
    }
    Vector2 mouse = s.mousePosition;
    // Replaying the queue matters in both directions: a press still waiting needs a release after
    // it, and a key whose release is already waiting needs no second one. The releases are added
    // only after this loop, as appending during it could invalidate the iteration.
    for (const QueuedChange& c : s.queue) {
        switch (c.kind) {
        case QueuedChange::Kind::Key:
            keys[static_cast<size_t>(KeyIndex(c.key))] = c.down;
            break;
        case QueuedChange::Kind::MouseButton:
            buttons[static_cast<size_t>(c.index)] = c.down;
            mouse = c.position;
            break;
        case QueuedChange::Kind::MouseMove:
            mouse = c.position;
            break;
        case QueuedChange::Kind::MouseMotion:
        case QueuedChange::Kind::MouseWheel:
        case QueuedChange::Kind::PadButton:
        case QueuedChange::Kind::PadAxis:
            break;
        case QueuedChange::Kind::Touch: {
            std::optional<Vector2>& finger = fingers[static_cast<size_t>(c.index)];
            // A move updates only a finger that is down at that point, matching ApplyTouch, so a
            // stray move cannot bring a lifted finger back.
            if (c.phase == TouchPhase::Began || (finger && c.phase == TouchPhase::Moved)) {
                finger = c.position;
            } else if (c.phase == TouchPhase::Ended || c.phase == TouchPhase::Canceled) {
                finger.reset();
            }
            break;
        }
        }
    }
    for (int k = 0; k < cKeyCount; ++k) {
        if (keys[static_cast<size_t>(k)]) {
            InjectKey(static_cast<KeyCode>(k), false);
        }
    }
    for (int b = 0; b < cMouseButtons; ++b) {
        if (buttons[static_cast<size_t>(b)]) {
            // Pushed directly rather than through InjectMouseButton, because the position is
            // already in screen pixels and would be flipped again. The default down of false makes
            // this a release.
            QueuedChange change;
            change.kind = QueuedChange::Kind::MouseButton;
            change.index = b;
            change.position = mouse;
            s.queue.push_back(change);
        }
    }
    for (int f = 0; f < cMaxFingers; ++f) {
        if (const std::optional<Vector2>& finger = fingers[static_cast<size_t>(f)]) {
            QueuedChange change;
            change.kind = QueuedChange::Kind::Touch;
            change.index = f;
            // Canceled rather than Ended, so that readers can tell an interrupted touch from a
            // finger the player lifted.
            change.phase = TouchPhase::Canceled;
            change.position = *finger;
            s.queue.push_back(change);
        }
    }
    ReleasePad();
    // The platform will not report these fingers lifting; their slots are free for the next touches.
    for (SdlFinger& finger : s.sdlFingers) {
        finger.used = false;
    }
}

// Drops held input, the waiting queue, insets and screen size back to their defaults; the
// developer key setting lies outside State and survives.
void Input::Reset() {
    // Open controllers stay open: a new run in the same process still has them plugged in.
    std::vector<SDL_GameController*> pads;
    // Set aside before State is replaced and put back afterwards, or the open controller pointers
    // would be lost.
    pads.swap(S().pads);
    S() = State{};
    S().pads.swap(pads);
    // Marks the current frame as already smoothed, so the fresh axes do not absorb time from
    // before the reset.
    S().axisFrame = Time::FrameCount();
    VirtualInput::Reset();
}

} // namespace eng
