// Keys, axes, touches and key names as the frame loop sees them.
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;
using eng::Vector2;

namespace {

// Feeds made-up input into the static Input state, either through the Inject calls or as
// hand-built SDL events passed to HandleEvent, and checks what a reader gets back. Input is queued
// first, then world.Step turns it into the frame's held states, edges, deltas and touch phases, so
// the number of steps between feeding and reading is part of what each case tests. Because that
// state is shared by the whole process, the fixture resets it before and after each test. The last
// two tests need no fixture, as they only convert names to codes and back.
class InputTest : public ::testing::Test {
protected:
    // The body runs after the world member has been built, so the reset also clears any input
    // state its construction may have left.
    InputTest() { Input::Reset(); }
    // The body runs before the world member is destroyed, and the next test in the process starts
    // from released keys and no touches.
    ~InputTest() override { Input::Reset(); }
    test::TestWorld world;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    Input::InjectKey(KeyCode::Q, true);
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Q));

    // Nothing is injected before this step: the key stays held by itself while the down edge
    // expires.
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));

    Input::InjectKey(KeyCode::Q, false);
    world.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));

    // The up edge needs a step of its own to expire, just as the down edge did.
    world.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Q));
}

// Both changes arrive before a single step. If only the final state were compared with the
// previous frame, released to released would hide the tap altogether, so edges have to be recorded
// as the events come in.
TEST_F(InputTest, TapWithinOneFrameShowsBothEdgesAndEndsReleased) {
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// Down edges come from a change of state, not from the event itself: the second press finds G
// already held and adds no edge.
TEST_F(InputTest, RepeatedDownWhileHeldIsNotANewPress) {
    Input::InjectKey(KeyCode::G, true);
    world.Step();
    Input::InjectKey(KeyCode::G, true);
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
    EXPECT_TRUE(Input::GetKey(KeyCode::G));
}

// One frame of the axis test: the complete set of keys held during it and the values both axes
// must reach by its end. Axis values carry over from row to row, so changing one row shifts the
// expectations of those after it.
struct AxisStep {
    std::vector<KeyCode> held;
    float horizontal;
    float vertical;
};

// 0.1 s frames: 3 units per second moves 0.3 a frame; reversing snaps through 0 first.
TEST_F(InputTest, AxesSmoothTowardsKeysAndBack) {
    // Horizontal climbs 0.3, 0.6, 0.9 and stops at 1.0 instead of 1.2. Releasing D gives 0.7;
    // LeftArrow then drops that to 0 before moving, hence -0.3 and not 0.4. With A and D together
    // the directions cancel, so -0.6 eases back to -0.3 and then to 0. Vertical snaps the same way
    // from 0.4 to -0.3 when DownArrow replaces W.
    const std::vector<AxisStep> steps = {
        {{KeyCode::D}, 0.3f, 0.0f},
        {{KeyCode::D}, 0.6f, 0.0f},
        {{KeyCode::D, KeyCode::W}, 0.9f, 0.3f},
        {{KeyCode::D, KeyCode::W}, 1.0f, 0.6f},
        {{KeyCode::W}, 0.7f, 0.9f},
        {{KeyCode::LeftArrow, KeyCode::W}, -0.3f, 1.0f},
        {{KeyCode::LeftArrow}, -0.6f, 0.7f},
        {{KeyCode::A, KeyCode::D}, -0.3f, 0.4f},
        {{KeyCode::DownArrow}, 0.0f, -0.3f},
        {{}, 0.0f, 0.0f},
    };
    std::vector<KeyCode> down;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Every key of the previous row is released and the new row's keys are pressed within the
        // same frame. A key present in both rows ends the frame held, so its axis keeps climbing
        // without a break.
        for (KeyCode key : down) {
            Input::InjectKey(key, false);
        }
        for (KeyCode key : steps[i].held) {
            Input::InjectKey(key, true);
        }
        down = steps[i].held;
        world.Step(1, 0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].horizontal, 1e-4f) << "frame " << i;
        EXPECT_NEAR(Input::GetAxis("Vertical"), steps[i].vertical, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputTest, AxisAdvancesOnceAFrameHoweverOftenItIsRead) {
    Input::InjectKey(KeyCode::D, true);
    world.Step(1, 0.1f);
    // This read is thrown away on purpose: if reading moved the axis, the next line would see 0.6
    // instead of 0.3.
    Input::GetAxis("Horizontal");
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    world.Step(1, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-4f);
    // The raw value ignores smoothing and is at full deflection while the smoothed one is still at
    // 0.6.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesInScreenCoordinates) {
    Input::SetScreenSize(800, 600);
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Input::InjectTouch(1, TouchPhase::Began, {700, 500});
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Window pixels from the top-left become screen pixels from the bottom-left.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 500));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(700, 100));

    // The window y falls from 100 to 90, which is upwards, so the delta's y is +10 once the axis
    // is flipped.
    Input::InjectTouch(0, TouchPhase::Moved, {110, 90});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Input::InjectTouch(1, TouchPhase::Ended, {700, 500});
    world.Step();
    // A lifted finger is still listed for the frame in which it ends, so that readers can see the
    // Ended phase; it leaves the list on the following step.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::Zero());
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    world.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, MouseButtonIsPointerZeroOnlyWhilePressed) {
    Input::SetScreenSize(800, 600);
    Input::InjectMouseMove({10, 10});
    world.Step();
    // Moving the mouse with no button down produces no pointer event.
    EXPECT_TRUE(Input::PointerEvents().empty());
    Input::InjectMouseButton(0, true, {20, 20});
    Input::InjectMouseMove({30, 20});
    world.Step();
    // The press and the drag fall in one frame and are kept as two events in order, not merged
    // into the latest position. The second has y = 600 - 20 = 580.
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::PointerEvents()[1].position, Vector2(30, 580));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SdlEventsBecomeKeysFingersAndTheMouse) {
    Input::SetScreenSize(800, 600);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LSHIFT;
    Input::HandleEvent(key);
    // A copy of the Shift event with another key and the repeat flag set. G never had a first
    // press, so a repeat on its own must not make it held.
    SDL_Event repeat = key;
    repeat.key.keysym.sym = SDLK_g;
    repeat.key.repeat = 1;
    Input::HandleEvent(repeat);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.25 of 800 is 200, and 0.5 of 600 is
    // 300, which the vertical flip leaves at 300.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    Input::HandleEvent(finger);
    SDL_Event second = finger;
    second.tfinger.fingerId = 78;
    second.tfinger.x = 0.75f;
    Input::HandleEvent(second);

    // Touches also arrive as synthetic mouse events, which must not make a second pointer.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    Input::HandleEvent(synthetic);
    world.Step();

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::G));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // The first finger lifts; a new one takes the lowest free id.
    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    Input::HandleEvent(up);
    // This step lets the lifted finger go through its Ended frame before the next one lands.
    world.Step();
    SDL_Event third = finger;
    third.tfinger.fingerId = 79;
    Input::HandleEvent(third);
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Touches are listed in order of arrival, not by id: the remaining finger keeps id 1 and moves
    // to index 0, while the newcomer reuses id 0 at index 1. Code that follows a finger must
    // therefore match fingerId and not the index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1024;
    resize.window.data2 = 768;
    // The new size is readable straight after the event, without a step.
    Input::HandleEvent(resize);
    EXPECT_EQ(Input::ScreenWidth(), 1024);
    EXPECT_EQ(Input::ScreenHeight(), 768);
}

TEST_F(InputTest, TheLastDeviceIsWhatTheHandsLastPressed) {
    // Each step's input, then the device the HUD must go by. The mouse never counts (phone browsers send
    // touches as mouse events too), nor does a stick resting near its centre.
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they
        // reach Input through its static functions.
        void (*input)();
        Input::Device device;
    };
    // The rows run in order on one shared state, and each expectation depends on those before it.
    // The stick is never returned from -0.9, yet the finger after it switches to Touch, so a stick
    // merely held still does not claim the device again. Releasing a key or button leaves the
    // device as it was.
    const Step steps[] = {
        {"nothing yet", [] {}, Input::Device::Touch},
        {"mouse button",
         [] {
             Input::InjectMouseButton(0, true, {10, 10});
         },
         Input::Device::Touch},
        {"key down", [] { Input::InjectKey(KeyCode::W, true); }, Input::Device::Keyboard},
        {"key up", [] { Input::InjectKey(KeyCode::W, false); }, Input::Device::Keyboard},
        {"stick drifting", [] { Input::InjectPadAxis(eng::PadAxis::LeftX, 0.3f); }, Input::Device::Keyboard},
        {"stick pushed", [] { Input::InjectPadAxis(eng::PadAxis::LeftX, -0.9f); }, Input::Device::Gamepad},
        {"mouse move",
         [] {
             Input::InjectMouseMove({50, 50});
         },
         Input::Device::Gamepad},
        {"finger",
         [] {
             Input::InjectTouch(0, TouchPhase::Began, {20, 20});
         },
         Input::Device::Touch},
        {"pad button", [] { Input::InjectPadButton(eng::PadButton::A, true); }, Input::Device::Gamepad},
        {"pad button up", [] { Input::InjectPadButton(eng::PadButton::A, false); }, Input::Device::Gamepad},
        {"key again", [] { Input::InjectKey(KeyCode::Space, true); }, Input::Device::Keyboard},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.input();
        world.Step();
        EXPECT_EQ(Input::LastDevice(), step.device);
    }
}

TEST_F(InputTest, ControllerEventsBecomeButtonsAndAxesWithinTheirRanges) {
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Input::HandleEvent(press);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value must read as exactly -1, although the positive side ends at 32767.
    // The sign is kept as SDL sends it, with no vertical flip as there is for touches.
    axis.caxis.value = -32768;
    Input::HandleEvent(axis);
    SDL_Event trigger = axis;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // About half of 32767, hence the small tolerance around 0.5.
    trigger.caxis.value = 16384;
    Input::HandleEvent(trigger);
    world.Step();
    EXPECT_TRUE(Input::GetPadButtonDown(eng::PadButton::Start));
    EXPECT_TRUE(Input::GetPadButton(eng::PadButton::Start));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(eng::PadAxis::LeftY), -1.0f);
    EXPECT_NEAR(Input::GetPadAxis(eng::PadAxis::RightTrigger), 0.5f, 1e-3f);
    EXPECT_EQ(Input::PadCount(), 1);

    SDL_Event release = press;
    release.type = SDL_CONTROLLERBUTTONUP;
    Input::HandleEvent(release);
    // A trigger never reads below released, a stick never beyond its edge.
    Input::InjectPadAxis(eng::PadAxis::LeftTrigger, -0.5f);
    // Both out-of-range values are clamped: -0.5 on the trigger becomes 0, and 3.0 on the stick
    // becomes 1.
    Input::InjectPadAxis(eng::PadAxis::RightX, 3.0f);
    world.Step();
    EXPECT_FALSE(Input::GetPadButton(eng::PadButton::Start));
    EXPECT_TRUE(Input::GetPadButtonUp(eng::PadButton::Start));
    EXPECT_FALSE(Input::GetPadButtonDown(eng::PadButton::Start));
    EXPECT_EQ(Input::GetPadAxis(eng::PadAxis::LeftTrigger), 0.0f);
    EXPECT_EQ(Input::GetPadAxis(eng::PadAxis::RightX), 1.0f);
    world.Step();
    EXPECT_FALSE(Input::GetPadButtonUp(eng::PadButton::Start));
}

TEST_F(InputTest, TheMouseReportsItsMovementAndWheelForOneFrame) {
    Input::InjectMouseMove({100, 100});
    // This step settles the starting position, so that the next frame's delta is measured from
    // (100, 100).
    world.Step();
    Input::InjectMouseMove({130, 90});
    // The move gives 30 right and 10 up; this motion adds 5 right and 5 down, for a total of (35,
    // 5).
    Input::InjectMouseMotion({5, 5});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // A flipped wheel reports its direction reversed, so 2 is read as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::HandleEvent(wheel);
    world.Step();
    // Pixels right and up: the move and the locked pointer's motion add up.
    EXPECT_EQ(Input::MouseDelta(), Vector2(35, 5));
    EXPECT_EQ(Input::MouseWheel(), -2.0f);
    world.Step();
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::MouseWheel(), 0.0f);
}

TEST_F(InputTest, DeveloperKeysAnswerOnlyWhileOnAndOutliveANewRun) {
    // Set explicitly because the switch survives Reset, so the fixture does not bring it back to a
    // known value.
    Input::SetDeveloperKeys(false);
    Input::InjectKey(KeyCode::F, true);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F));
    EXPECT_FALSE(Input::GetDevKeyDown(KeyCode::F));
    EXPECT_FALSE(Input::GetDevKey(KeyCode::F));
    // Reset keeps the switch but forgets that F is held; otherwise the next injection would count
    // as a repeat and give no down edge.
    Input::Reset();
    EXPECT_FALSE(Input::DeveloperKeys());
    Input::SetDeveloperKeys(true);
    Input::InjectKey(KeyCode::F, true);
    world.Step();
    EXPECT_TRUE(Input::GetDevKeyDown(KeyCode::F));
}

TEST(PadNames, ReadAsSdlWritesThem) {
    EXPECT_EQ(eng::PadButtonFromName("leftshoulder"), eng::PadButton::LeftShoulder);
    EXPECT_EQ(eng::PadButtonFromName("DPUP"), eng::PadButton::DpUp);
    EXPECT_EQ(eng::PadAxisFromName("righttrigger"), eng::PadAxis::RightTrigger);
    // Part of a name is not enough: "trigger" matches neither trigger, and these are axes rather
    // than buttons.
    EXPECT_EQ(eng::PadButtonFromName("trigger"), std::nullopt);
    // The cast to SDL's enum relies on both enums listing the buttons in the same order from 0, so
    // a button inserted or moved on one side fails here.
    for (int b = 0; b < static_cast<int>(eng::PadButton::Count); ++b) {
        const auto button = static_cast<eng::PadButton>(b);
        // SDL's own name of the same button reads back as it.
        EXPECT_EQ(eng::PadButtonName(button),
                  SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)));
        EXPECT_EQ(eng::PadButtonFromName(eng::PadButtonName(button)), button);
    }
    // The axes are likewise matched to SDL's by number.
    for (int a = 0; a < static_cast<int>(eng::PadAxis::Count); ++a) {
        EXPECT_EQ(eng::PadAxisName(static_cast<eng::PadAxis>(a)),
                  SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)));
    }
}

TEST(KeyCodeNames, ReadCaseInsensitivelyWithAliases) {
    const std::vector<std::pair<std::string, std::optional<KeyCode>>> cases = {
        {"Q", KeyCode::Q},
        {"q", KeyCode::Q},
        {"Space", KeyCode::Space},
        {"SPACE", KeyCode::Space},
        {"Escape", KeyCode::Escape},
        {"LeftShift", KeyCode::LeftShift},
        {"leftshift", KeyCode::LeftShift},
        {"F12", KeyCode::F12},
        {"f1", KeyCode::F1},
        {"Alpha1", KeyCode::Alpha1},
        {"1", KeyCode::Alpha1},
        {"UpArrow", KeyCode::UpArrow},
        {"Up", KeyCode::UpArrow},
        {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"Keypad5", KeyCode::Keypad5},
        {"", std::nullopt},
        {"Hyper", std::nullopt},
        {"F13", std::nullopt},
        {"QQ", std::nullopt},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(eng::KeyCodeFromName(name), key) << name;
    }
    // Names produced by KeyName must read back as the same key, whichever aliases the key also
    // accepts.
    for (const KeyCode key :
         {KeyCode::A, KeyCode::Alpha7, KeyCode::UpArrow, KeyCode::F12, KeyCode::Keypad0}) {
        EXPECT_EQ(eng::KeyCodeFromName(eng::KeyName(key)), key) << eng::KeyName(key);
    }
}

} // namespace
