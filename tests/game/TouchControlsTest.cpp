// The stick, the camera drag area, the fire button and the helicopter buttons under real UI events.
#include "combat/GunIK.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPhase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ButtonScript.h"
#include "game/CameraControls.h"
#include "game/ControlScript.h"
#include "game/GameValues.h"
#include "game/GunButton.h"
#include "tests/support/TestWorld.h"
#include "vehicles/HelicopterControls.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector2;
using eng::Vector3;

// Injects touches into the input system, steps the world once per touch event and compares the
// static fields that the stick, camera area, fire button and helicopter buttons publish. The
// fixture builds a small HUD from scratch for each test. The published fields are static, though,
// so they outlive the fixture, and the helicopter test assigns its starting values itself.
constexpr int cWidth = 1280;
constexpr int cHeight = 720;

/// A canvas at 1:1 pixels with one element per control; screen points are top-left pixels.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& canvas = *scene.CreateGameObject("HUD");
            canvas.AddComponent<eng::RectTransform>();
            auto* c = canvas.AddComponent<eng::Canvas>();
            // The reference resolution equals the screen size set below, so one canvas unit is one
            // pixel and touch points can be read straight off the element positions.
            c->SetReferenceResolution({static_cast<float>(cWidth), static_cast<float>(cHeight)});
            // Left half: the stick; right half: the camera drag area; fire button and helicopter buttons.
            eng::GameObject& stick = Element(scene, canvas, "StickControls", {320, 360}, {640, 720});
            stick.AddComponent<ControlScript>();
            // Positions count from the parent's top-left corner. The stick panel starts at 320 -
            // 320 = 0 on both axes' near edges, so the knob's local (320, 360) is also its screen
            // position.
            eng::GameObject& knob = Element(scene, stick, "Controller", {320, 360}, {80, 80});
            // The knob lies on top of the panel; with raycasts off, a press on it reaches the
            // stick underneath.
            knob.GetComponent<eng::RawImage>()->SetRaycastTarget(false);
            // This area also covers the fire and helicopter buttons. A press at (1200, 100) lies
            // in both rectangles, and the fire test needs the button, added later, to win.
            Element(scene, canvas, "CameraGUI", {960, 360}, {640, 720}).AddComponent<CameraControls>();
            Element(scene, canvas, "Fire", {1200, 100}, {100, 100}).AddComponent<GunButton>();
            // Centres run from x = 790 to 1240 in steps of 90; with 80 pixel buttons that leaves a
            // 10 pixel gap between neighbours.
            for (int k = 1; k <= 6; ++k) {
                Element(scene, canvas, "Helicopter" + std::to_string(k), {700.0f + 90.0f * k, 600}, {80, 80})
                    .AddComponent<ButtonScript>();
            }
        });
        eng::Input::SetScreenSize(cWidth, cHeight);
        world.Step();
    }

    /// An element centred at a top-left pixel position with a raycastable image.
    static eng::GameObject& Element(eng::Scene& scene, eng::GameObject& parent, const std::string& name,
                                    Vector2 centre, Vector2 size) {
        eng::GameObject& object = *scene.CreateGameObject(name, &parent.GetTransform());
        auto* rect = object.AddComponent<eng::RectTransform>();
        // Both anchors sit at the parent's top-left corner, and UI y grows upwards, so y is
        // negated: a centre of (1200, 100) becomes (1200, -100).
        rect->Configure({0, 1}, {0, 1}, {0.5f, 0.5f}, {centre.x, -centre.y}, size);
        object.AddComponent<eng::RawImage>();
        return object;
    }

    void Touch(int finger, eng::TouchPhase phase, Vector2 pixel) {
        // The step delivers the event, so a press and a following move always fall in different
        // frames.
        eng::Input::InjectTouch(finger, phase, pixel);
        world.Step();
    }

    test::TestWorld world;
};

TEST_F(TouchControlsTest, TheStickCentresOnTheTouchAndStopsAtItsCircle) {
    // Expected input is the offset divided by 50, with y flipped and the length capped at 1. (-30,
    // 40) gives (-0.6, -0.8); (-300, -300) is about 424 long and is cut to (-0.707, 0.707).
    struct Case {
        float dx, dy;
        Vector3 input;
    };
    // Screen y grows downwards; the stick's forward is up the screen.
    const Case cases[] = {
        {49.9f, 0.0f, {0.998f, 0.0f, 0.0f}},
        {50.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {0.0f, -120.0f, {0.0f, 1.0f, 0.0f}},
        {-30.0f, 40.0f, {-0.6f, -0.8f, 0.0f}},
        {-300.0f, -300.0f, {-0.70710678f, 0.70710678f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // The press is away from the panel's middle at (320, 360), so a stick measuring from there
        // would fail. The last case drags to (-100, 100), off the panel, and must still steer.
        Touch(0, eng::TouchPhase::Began, {200, 400});
        EXPECT_TRUE(ControlScript::SetBool);
        Touch(0, eng::TouchPhase::Moved, {200 + c.dx, 400 + c.dy});
        EXPECT_NEAR(ControlScript::Input.x, c.input.x, 1e-3);
        EXPECT_NEAR(ControlScript::Input.y, c.input.y, 1e-3);
        EXPECT_LE(ControlScript::Input.Magnitude(), 1.0f + 1e-5f);
        Touch(0, eng::TouchPhase::Ended, {200 + c.dx, 400 + c.dy});
        EXPECT_EQ(ControlScript::Input, Vector3::Zero());
        EXPECT_FALSE(ControlScript::SetBool);
    }
}

TEST_F(TouchControlsTest, ASecondFingerTakesTheStickButKeepsItsCentre) {
    Touch(0, eng::TouchPhase::Began, {200, 400});
    Touch(1, eng::TouchPhase::Began, {300, 400});
    // From the first press at (200, 400) this is 30 pixels up, so 0.6. Measured from finger 1's
    // own press at (300, 400), x would be strongly negative instead.
    Touch(1, eng::TouchPhase::Moved, {200, 370});
    EXPECT_NEAR(ControlScript::Input.y, 0.6f, 1e-3) << "the second finger steers from the first one's centre";
    EXPECT_NEAR(ControlScript::Input.x, 0.0f, 1e-3);

    Touch(0, eng::TouchPhase::Ended, {200, 400});
    EXPECT_EQ(ControlScript::Input, Vector3::Zero()) << "lifting either finger ends the stick";
    // Finger 1 is still down and 100 pixels above the old centre, which would be full forward if
    // the stick were live.
    Touch(1, eng::TouchPhase::Moved, {200, 300});
    EXPECT_EQ(ControlScript::Input, Vector3::Zero()) << "and it stays idle until a new touch goes down";
}

TEST_F(TouchControlsTest, ResetClearsTheStickEvenWhileHeld) {
    Touch(0, eng::TouchPhase::Began, {200, 400});
    Touch(0, eng::TouchPhase::Moved, {260, 400});
    // The flag is a request: the step acts on it and sets it back to false, so a single set resets
    // once.
    ControlScript::ResetControls = true;
    world.Step();
    EXPECT_EQ(ControlScript::Input, Vector3::Zero());
    EXPECT_FALSE(ControlScript::SetBool);
    EXPECT_FALSE(ControlScript::ResetControls);
    Touch(0, eng::TouchPhase::Moved, {200, 400});
    EXPECT_EQ(ControlScript::Input, Vector3::Zero());
}

TEST_F(TouchControlsTest, TheDragAreaPublishesOnlyDragsOfAPixelOrMore) {
    CameraControls::CameraVelocity = 2.0f;
    Touch(2, eng::TouchPhase::Began, {900, 300});
    Touch(2, eng::TouchPhase::Moved, {905, 300});
    EXPECT_EQ(CameraControls::CameraX, 0.0f) << "not dragging yet: under 10 pixels from the press";
    // The expected value uses the movement since the last event, 915 - 905 = 10, not the 15 from
    // the press, giving 10 / 50 * 2 = 0.4.
    Touch(2, eng::TouchPhase::Moved, {915, 300});
    EXPECT_NEAR(CameraControls::CameraX, 10.0f / 50.0f * 2.0f, 1e-5);
    Touch(2, eng::TouchPhase::Moved, {915.5f, 300});
    EXPECT_EQ(CameraControls::CameraX, 0.0f) << "under a pixel counts as nothing";
    Touch(2, eng::TouchPhase::Moved, {915.5f, 280});
    EXPECT_NE(CameraControls::CameraY, 0.0f);
    world.Step();
    EXPECT_EQ(CameraControls::CameraY, 0.0f) << "a finger holding still gives no drag";

    // The stick and the camera at once, with two fingers.
    Touch(0, eng::TouchPhase::Began, {200, 400});
    Touch(0, eng::TouchPhase::Moved, {200, 350});
    // Finger 2 has been down since the start, so its drag resumes without a new threshold: 935.5 -
    // 915.5 = 20 pixels gives 0.8.
    Touch(2, eng::TouchPhase::Moved, {935.5f, 280});
    EXPECT_NEAR(ControlScript::Input.y, 1.0f, 1e-3);
    EXPECT_NEAR(CameraControls::CameraX, 20.0f / 50.0f * 2.0f, 1e-5);
    Touch(2, eng::TouchPhase::Ended, {935.5f, 280});
    EXPECT_EQ(CameraControls::CameraX, 0.0f);
}

TEST_F(TouchControlsTest, TheFireButtonHoldsTheFireRequest) {
    Touch(3, eng::TouchPhase::Began, {1200, 100});
    EXPECT_TRUE(GunIK::GunButtonClicked);
    Touch(3, eng::TouchPhase::Ended, {1200, 100});
    EXPECT_FALSE(GunIK::GunButtonClicked);
}

TEST_F(TouchControlsTest, SlidingBetweenPairedHelicopterButtonsSwitchesTheCommand) {
    // The vector is static and may be empty or hold old values, so it gets its full size with all
    // flags off first.
    HelicopterControls::ControlBools.assign(HelicopterControls::cControlCount, false);
    const Vector2 three(700 + 90 * 3, 600);
    const Vector2 four(700 + 90 * 4, 600);
    Touch(4, eng::TouchPhase::Began, three);
    EXPECT_TRUE(HelicopterControls::ControlBools[4]);
    // The finger jumps from (970, 600) to (1060, 600) in one step, so leaving one button and
    // entering the other happen in the same frame.
    Touch(4, eng::TouchPhase::Moved, four);
    // Comparing the whole vector also catches a flag left over from button 3. Index 6 alone may be
    // set, and the size must be 12.
    const std::vector<bool> expected = {false, false, false, false, false, false,
                                        true,  false, false, false, false, false};
    EXPECT_EQ(HelicopterControls::ControlBools, expected) << "the leave of 3 comes before the enter of 4";
    Touch(4, eng::TouchPhase::Ended, four);
    EXPECT_FALSE(HelicopterControls::ControlBools[6]);
    EXPECT_TRUE(HelicopterControls::ControlBools[7]);
    // With no elements, writing index 4 would be undefined behaviour, so the press must leave the
    // vector alone.
    HelicopterControls::ControlBools.clear();
    Touch(4, eng::TouchPhase::Began, three);
    EXPECT_TRUE(HelicopterControls::ControlBools.empty())
        << "before the helicopter starts there is nothing to set";
}

} // namespace
} // namespace game
