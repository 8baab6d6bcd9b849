// The orbit camera: drags, limits, the pitch-linked distance, the shoulder view and the glide.
#include "cameras/CameraOrbit.h"
#include "combat/GunIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "game/CameraControls.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Quaternion;
using eng::Vector3;

// Drives the orbit camera frame by frame in a small world holding one player and one camera, then
// reads back its angles, distance and position. Input goes in through static fields: drag amounts
// in CameraControls, stance in GunIK, and request flags on CameraOrbit such as SetAim and
// ResetDistance, which the camera acts on over the following frames. Because these statics outlive
// a test's world, tests that raise a GunIK flag lower it again before they end.
class CameraOrbitTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world.Build([this](eng::Scene& scene) {
            player = scene.CreateGameObject("Player");
            player->GetTransform().SetPosition(Vector3(10, 0, 20));
            camera = scene.CreateGameObject("Main Camera");
            orbit = camera->AddComponent<CameraOrbit>();
            orbit->Target = &player->GetTransform();
        });
        // The orbit places the camera only while this is true; the last test clears it, so it is
        // raised again for each test.
        CameraOrbit::SetPos = true;
    }

    /// Runs a frame with these drag amounts, then clears them as the drag area would.
    void Drag(float dx, float dy, int frames = 1) {
        // The amounts are written before every step, so the total drag grows with the frame count:
        // 40 frames at 0.5 make 20 units.
        for (int i = 0; i < frames; ++i) {
            CameraControls::CameraX = dx;
            CameraControls::CameraY = dy;
            world.Step();
        }
        CameraControls::CameraX = 0;
        CameraControls::CameraY = 0;
    }

    test::TestWorld world;
    eng::GameObject* player = nullptr;
    eng::GameObject* camera = nullptr;
    CameraOrbit* orbit = nullptr;
};

TEST(ClampAngleTest, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn at most is added or taken away, and only beyond 360 either way: -370 becomes -10,
    // while 350 stays and is clamped to 80. The wide range of -400 to 400 lets -725 show its
    // single wrap to -365.
    const Case cases[] = {
        {-370, -20, 80, -10},    {370, -20, 80, 10}, {350, -20, 80, 80},  {-10, -20, 80, -10},
        {-725, -400, 400, -365}, {45, -20, 80, 45},  {-30, -20, 80, -20},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST_F(CameraOrbitTest, StartsBehindThePlayerAndHoldsWithoutDrag) {
    world.Step(3);
    EXPECT_FLOAT_EQ(CameraOrbit::x, 90);
    EXPECT_FLOAT_EQ(CameraOrbit::y, 10);
    EXPECT_FLOAT_EQ(orbit->Distance, 1.5f);
    const Quaternion r = Quaternion::Euler(10, 90, 0);
    // The height of 1 is part of the rotated offset, so it tilts with the pitch and is not simply
    // added above the player.
    const Vector3 goal = r * Vector3(0, 1, -1.5f) + Vector3(10, 0, 20);
    EXPECT_EQ(camera->GetTransform().Position(), goal);
    EXPECT_LT(camera->GetTransform().Position().x, 10)
        << "a yaw of 90 looks along +X, so the camera is at -X";
}

TEST_F(CameraOrbitTest, VerticalDragPitchesAndStepsTheDistance) {
    world.Step();
    Drag(0.0f, 0.1f); // up the screen: pitch falls and the camera pulls in at the full gain
    EXPECT_FLOAT_EQ(CameraOrbit::y, 10 - 0.1f * 120 * CameraOrbit::cDragTurn);
    // A positive speed pulls the camera in and a negative one pushes it out; here one frame takes
    // the distance from 1.5 to 1.35.
    EXPECT_FLOAT_EQ(orbit->SpeedofY, 15);
    EXPECT_NEAR(orbit->Distance, 1.5f - 0.15f, 1e-5);

    Drag(0.0f, 0.5f, 40); // far past the lower limit
    EXPECT_FLOAT_EQ(CameraOrbit::y, -20);
    // Taken once the pitch is pinned at -20, so the next drag cannot change the pitch and the
    // distance has to stay put.
    const float atLimit = orbit->Distance;
    Drag(0.0f, 0.1f, 5);
    EXPECT_FLOAT_EQ(orbit->Distance, atLimit) << "equal pitch at the limit means no distance step";

    Drag(0.0f, -0.001f);
    EXPECT_FLOAT_EQ(orbit->SpeedofY, -3) << "a tiny push out still moves at the slowest speed";
    Drag(0.0f, -0.05f, 40);
    world.Step();
    EXPECT_FLOAT_EQ(orbit->Distance, 2.5f) << "the distance is kept within [0.8, 2.5]";
    Drag(0.5f, 0.0f);
    // The vertical drags left the yaw at 90, so this 0.5 of horizontal drag accounts for all 3
    // degrees.
    EXPECT_FLOAT_EQ(CameraOrbit::x, 93) << "the yaw follows the horizontal drag and is never wrapped";
}

TEST_F(CameraOrbitTest, HalfAScreenSwipeTurnsTheViewByAQuarterToAHalfTurn) {
    // Screens of phones, tablets and desktops, each at its default drag speed, swiped across half its
    // width (and half its height for the pitch) in 20-pixel events, as the drag area reports them.
    struct Case {
        int width, height;
    };
    const Case screens[] = {{800, 480}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2560, 1440}, {2778, 1284}};
    for (const Case& screen : screens) {
        // The drag speed comes from the height alone while the yaw swipe is measured across the
        // width, so the limits below must hold for both the 5:3 screen and the longest phones.
        CameraControls::CameraVelocity = GUIControls::DefaultCameraVelocity(screen.height);
        const float unit = 20.0f / 50.0f * CameraControls::CameraVelocity;
        CameraOrbit::x = 0;
        // Integer division drops a last partial event: half of 2778 is 1389 pixels, which gives 69
        // events covering 1380.
        Drag(unit, 0.0f, screen.width / 2 / 20);
        EXPECT_GE(CameraOrbit::x, 90) << screen.width << "x" << screen.height;
        EXPECT_LE(CameraOrbit::x, 180) << screen.width << "x" << screen.height;
        // An upward swipe lowers the pitch, so starting at the upper limit leaves the whole 100
        // degrees down to -20 free.
        CameraOrbit::y = 80;
        Drag(0.0f, unit, screen.height / 2 / 20);
        EXPECT_GT(80 - CameraOrbit::y, 15) << "the pitch follows a vertical swipe " << screen.height;
        EXPECT_LT(80 - CameraOrbit::y, 100) << "without flipping from one limit to the other";
        // One 1-pixel step (the smallest the drag area passes on) turns the view by a fraction of a degree.
        CameraOrbit::x = 0;
        Drag(1.0f / 50.0f * CameraControls::CameraVelocity, 0.0f);
        EXPECT_LT(CameraOrbit::x, 0.5f);
    }
}

TEST_F(CameraOrbitTest, TheCameraComesDownWithACrouchAndForTheShoulderView) {
    struct Case {
        bool crouching;
        bool aiming;
        float drop;
    };
    // The cases run in turn on one camera, each starting from the stance before it; the last
    // repeats the first to show that the drop goes back to zero.
    const Case cases[] = {
        {false, false, 0.0f},
        {true, false, CameraOrbit::cCrouchDrop},
        {false, true, CameraOrbit::cAimDrop},
        {true, true, CameraOrbit::cCrouchDrop + CameraOrbit::cAimDrop},
        {false, false, 0.0f},
    };
    world.Step();
    for (const Case& c : cases) {
        // Crouching is a state that holds until changed, while the shoulder view is entered and
        // left through two separate request flags.
        GunIK::Crouching = c.crouching;
        (c.aiming ? CameraOrbit::SetAim : CameraOrbit::ResetAim) = true;
        world.Step(60);
        EXPECT_FLOAT_EQ(orbit->StanceDrop, c.drop) << c.crouching << c.aiming;
        // Same orbit, lower by the drop: the figure's head stays in the same place on the screen.
        const Vector3 level = Quaternion::Euler(CameraOrbit::y, CameraOrbit::x, 0) * orbit->AimVector +
                              player->GetTransform().Position();
        EXPECT_NEAR(camera->GetTransform().Position().y, level.y - c.drop, 1e-4f) << c.crouching << c.aiming;
    }
    GunIK::Crouching = false;
}

TEST_F(CameraOrbitTest, TheShoulderViewStopsTheDistanceSteps) {
    world.Step();
    CameraOrbit::SetAim = true;
    CameraOrbit::SetDistance = true;
    // The test stores the distance itself before the zoom to 1.2, because the restore further down
    // returns to this value.
    CameraOrbit::PrevDistance = orbit->Distance;
    world.Step(30);
    EXPECT_FLOAT_EQ(orbit->AimOffset, CameraOrbit::cAimShoulder);
    EXPECT_FALSE(CameraOrbit::SetAim);
    EXPECT_EQ(orbit->Distance, 1.2f);
    EXPECT_FALSE(CameraOrbit::SetDistance);

    const float before = orbit->Distance;
    Drag(0.0f, 0.05f);
    EXPECT_FLOAT_EQ(CameraOrbit::y, 10 - 0.05f * 120 * CameraOrbit::cDragTurn);
    EXPECT_FLOAT_EQ(orbit->Distance, before);

    // This flag, not the shoulder view alone, is what makes the figure turn with the camera.
    GunIK::IsAiming = true;
    Drag(0.1f, 0.0f);
    EXPECT_EQ(player->GetTransform().Rotation(), Quaternion::Euler(0, CameraOrbit::x, 0))
        << "the character faces the camera's yaw while aiming";
    // Orbiting a pivot at the character's shoulders turns the whole figure, not only the pivot.
    eng::GameObject* pivot = world.GetScene().CreateGameObject("CameraTarget", &player->GetTransform());
    // The pivot sits on the player's vertical axis, so its world position stays (10, 0.9, 20)
    // whatever the yaw; only the figure's rotation can show which of the two was turned.
    pivot->GetTransform().SetLocalPosition(Vector3(0, 0.9f, 0));
    orbit->Target = &pivot->GetTransform();
    Drag(3.0f, 0.0f);
    EXPECT_EQ(player->GetTransform().Rotation(), Quaternion::Euler(0, CameraOrbit::x, 0));
    EXPECT_EQ(pivot->GetTransform().Position(), Vector3(10, 0.9f, 20)) << "the pivot stays on the figure";
    GunIK::IsAiming = false;

    CameraOrbit::ResetAim = true;
    CameraOrbit::ResetDistance = true;
    world.Step(30);
    EXPECT_FLOAT_EQ(orbit->AimOffset, 0);
    EXPECT_EQ(orbit->Distance, CameraOrbit::PrevDistance) << "the restore lands exactly";
    EXPECT_FALSE(CameraOrbit::ResetDistance);
    Drag(0.0f, -0.01f);
    EXPECT_GT(orbit->Distance, CameraOrbit::PrevDistance) << "and no longer holds the distance afterwards";
}

TEST_F(CameraOrbitTest, LeavingAVehicleGlidesFromTheVehicleView) {
    world.Step();
    camera->GetTransform().SetPositionAndRotation(Vector3(40, 5, 20), Quaternion::Euler(-10, 30, 0));
    CameraOrbit::ResetCameraVelocity = 1;
    // Takes the orbit's angles from the camera's present rotation, so the glide begins with the
    // view the vehicle left; it has to come after the camera is placed.
    orbit->ResetCamera();
    EXPECT_FLOAT_EQ(CameraOrbit::x, 30);
    EXPECT_FLOAT_EQ(CameraOrbit::y, 350) << "the pitch reads back in [0, 360)";
    world.Step();
    EXPECT_FLOAT_EQ(CameraOrbit::y, 80) << "350 is not wrapped, so it clamps to the upper limit";
    const float moved = Vector3::Distance(camera->GetTransform().Position(), Vector3(40, 5, 20));
    EXPECT_NEAR(moved, 10.0f / 60.0f, 1e-3) << "10 units per second at velocity 1";
    EXPECT_TRUE(CameraOrbit::ResetCameraPos);
    // The camera starts 30 units from the player, about 3 s away at 10 units per second, so 6 s
    // leaves ample time to arrive.
    world.StepSeconds(6);
    EXPECT_FALSE(CameraOrbit::ResetCameraPos) << "the glide ends on arrival";

    CameraOrbit::SetPos = false;
    // Far from the player, so a single frame of orbiting would visibly move the camera off this
    // spot.
    camera->GetTransform().SetPosition(Vector3(-110, 14, 14));
    world.Step();
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(-110, 14, 14)) << "the start screen owns the camera";
}

} // namespace
} // namespace game
