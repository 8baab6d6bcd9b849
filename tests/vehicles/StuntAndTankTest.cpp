// Stunt zones, the jump picture and the tank barrel.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "missions/CompleteMissions.h"
#include "tests/support/TestWorld.h"
#include "vehicles/JumpScript.h"
#include "vehicles/StuntScript.h"
#include "vehicles/TankControls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using eng::Vector3;

// Checks stunt zones, the touch-driven jump picture and the tank's barrel, each in a small world
// of its own. For the zones, this fixture sends a tagged body through a named trigger and the
// tests read the static reward and mission fields afterwards. The jump test injects touches and
// reads the virtual button. The tank tests set the turn flags, or press a key, and compare the
// barrel's rotation frame by frame.
class StuntScriptTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// Builds one zone named `zone` and drives a body tagged `tag` through it.
    void DriveThrough(const std::string& zone, const std::string& tag) {
        world.Build([&](eng::Scene& scene) {
            eng::GameObject& area = *scene.CreateGameObject(zone);
            area.GetTransform().SetPosition(Vector3(0, 0, 5));
            auto* box = area.AddComponent<eng::BoxCollider>();
            // The zone is 2 units deep around z = 5, so it covers z from 4 to 6.
            box->SetSize(Vector3(4, 4, 2));
            box->SetIsTrigger(true);
            area.AddComponent<StuntScript>();
            eng::GameObject& car = *scene.CreateGameObject("Cars");
            car.SetTag(tag);
            car.AddComponent<eng::BoxCollider>();
            auto* body = car.AddComponent<eng::Rigidbody>();
            body->SetUseGravity(false);
            // At 10 units a second the body's centre enters after 0.4 seconds and leaves after
            // 0.6, so the one second run below covers the whole passage.
            body->SetVelocity(Vector3(0, 0, 10));
        });
        world.StepSeconds(1);
    }

    test::TestWorld world;
};

TEST_F(StuntScriptTest, RewardZonesPayOnlyThePlayer) {
    struct Case {
        const char* zone;
        const char* tag;
        int reward;
    };
    // The same +200 zone appears with a mission car and with a traffic car, which shows that the
    // tag decides whether anything is paid.
    for (const Case c : {Case{"+100", "PlayerCar", 100}, Case{"+200", "MissionCar", 200},
                         Case{"+300", "Player", 300}, Case{"+200", "AICars", 0}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.tag);
        // The reward fields are static and survive a rebuilt world, so they are cleared for each
        // case.
        GUIControls::ShowStuntsText = false;
        GUIControls::StuntReward = 0;
        DriveThrough(c.zone, c.tag);
        EXPECT_EQ(GUIControls::ShowStuntsText, c.reward != 0);
        EXPECT_EQ(GUIControls::StuntReward, c.reward);
    }
}

TEST_F(StuntScriptTest, MissionZonesMarkProgressOnlyDuringTheStuntMission) {
    struct Case {
        const char* zone;
        float mission;
        bool completing;
        bool entered;
        bool done;
    };
    // Entering needs only mission 5, while the Stunt zone also needs the mission to be in its
    // completing state. The remaining cases each take away one condition and expect no mark.
    for (const Case c : {Case{"StuntsEnter", 5, false, true, false},
                         Case{"StuntsEnter", 4, false, false, false}, Case{"Stunt", 5, true, false, true},
                         Case{"Stunt", 5, false, false, false}, Case{"Stunt", 3, true, false, false}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.mission));
        StuntScript::EnteredStunts = false;
        StuntScript::DidComlpete = false;
        // Both mission fields must be set before the drive, since the zone reacts while the body
        // passes through it.
        CompleteMissions::CurrentMissionInt = c.mission;
        CompleteMissions::MissionsCompleting = c.completing;
        DriveThrough(c.zone, "PlayerCar");
        EXPECT_EQ(StuntScript::EnteredStunts, c.entered);
        EXPECT_EQ(StuntScript::DidComlpete, c.done);
    }
}

TEST(JumpScriptTest, TheJumpButtonIsHeldFromATouchOnThePictureToATouchEndingOnIt) {
    GameValues::RegisterAll();
    test::TestWorld world;
    eng::RectTransform* picture = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject& canvas = *scene.CreateGameObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        eng::GameObject& button = *scene.CreateGameObject("JumpButton", &canvas.GetTransform());
        picture = button.AddComponent<eng::RectTransform>();
        picture->SetSizeDelta(eng::Vector2(100, 100));
        button.AddComponent<JumpScript>()->JumpButton = picture;
    });
    world.Step();
    // Touches are injected from the top-left corner; the picture's position is read from the bottom-left.
    const eng::Vector2 centre = picture->Position();
    // The two coordinate systems differ only in the direction of y, so the height is subtracted
    // from the screen height; a centre at 100 from the bottom of a 600 pixel screen would become
    // 500 from the top.
    const eng::Vector2 onPicture(centre.x, static_cast<float>(eng::Input::ScreenHeight()) - centre.y);
    // The picture is 100 wide, so 300 to the right of its centre is well off it.
    const eng::Vector2 elsewhere(onPicture.x + 300, onPicture.y);

    // A press reaches the virtual button at the next frame boundary.
    const auto touch = [&](int finger, eng::TouchPhase phase, eng::Vector2 pixel) {
        eng::Input::InjectTouch(finger, phase, pixel);
        world.Step(2);
    };
    touch(0, eng::TouchPhase::Began, onPicture);
    EXPECT_TRUE(eng::VirtualInput::GetButton("Jump"));
    touch(0, eng::TouchPhase::Ended, elsewhere);
    EXPECT_TRUE(eng::VirtualInput::GetButton("Jump")) << "ending off the picture keeps it pressed";
    // A second finger that never began on the picture still releases the button by ending there:
    // the place where a touch ends decides, not which finger it was.
    touch(1, eng::TouchPhase::Began, elsewhere);
    touch(1, eng::TouchPhase::Ended, onPicture);
    EXPECT_FALSE(eng::VirtualInput::GetButton("Jump"));
}

/// A bare turret: the controls, a barrel at the origin and its pivot marker.
TankControls* BuildTank(test::TestWorld& world) {
    GameValues::RegisterAll();
    TankControls* tank = nullptr;
    world.Build([&](eng::Scene& scene) {
        tank = scene.CreateGameObject("Tank")->AddComponent<TankControls>();
        tank->Barrel = scene.CreateGameObject("Barrel");
        // Barrel and pivot marker both stay where they are created, at the same point, so turning
        // about the marker does not carry the barrel away.
        tank->RotationPoint = &scene.CreateGameObject("RotationPoint")->GetTransform();
    });
    return tank;
}

TEST(TankControlsTest, TheBarrelRisesAndDropsWithinItsLimits) {
    test::TestWorld world;
    TankControls* tank = BuildTank(world);
    struct Case {
        float startZ;
        bool up;
        bool turns;
    };
    // Angles read from 0 to 360, so 331 means 29 degrees below level. The cases sit in pairs
    // around the limits: raising works from 310 but not 305, and lowering works from 331 but not
    // 330.
    for (const Case c :
         {Case{20, true, true}, Case{100, true, false}, Case{310, true, true}, Case{305, true, false},
          Case{40, false, true}, Case{60, false, false}, Case{330, false, false}, Case{331, false, true}}) {
        SCOPED_TRACE(std::to_string(c.startZ) + (c.up ? " up" : " down"));
        // The start angle is set outright, so a step made in one case does not add to the next.
        tank->Barrel->GetTransform().SetRotation(eng::Quaternion::Euler(0, 0, c.startZ));
        tank->RotateUp = c.up;
        tank->RotateDown = !c.up;
        world.Step();
        const float turned = eng::Mathf::DeltaAngle(c.startZ, tank->Barrel->GetTransform().EulerAngles().z);
        // One frame turns a full 5 degrees or not at all: from 331 a downward step ends at 326, a
        // difference of -5.
        EXPECT_NEAR(turned, c.turns ? (c.up ? 5.0f : -5.0f) : 0.0f, 0.05f);
    }
    // The last case leaves the downward flag set, and it would mix a pitch into the yaw measured
    // next.
    tank->RotateUp = tank->RotateDown = false;
    tank->Barrel->GetTransform().SetRotation(eng::Quaternion::Identity());
    eng::Input::InjectKey(eng::KeyCode::LeftArrow, true);
    world.Step();
    EXPECT_TRUE(tank->RotateLeft);
    // The yaw is read only after the key has taken effect, so that the next step measures exactly
    // one frame of turning.
    const float yaw = tank->Barrel->GetTransform().EulerAngles().y;
    world.Step();
    EXPECT_NEAR(eng::Mathf::DeltaAngle(yaw, tank->Barrel->GetTransform().EulerAngles().y), -5.0f, 0.05f);
    eng::Input::InjectKey(eng::KeyCode::LeftArrow, false);
    world.Step();
    EXPECT_FALSE(tank->RotateLeft);
}

TEST(TankControlsTest, UpAndDownLiftTheMuzzleWhicheverWayTheBarrelIsSwung) {
    test::TestWorld world;
    TankControls* tank = BuildTank(world);
    eng::Transform& barrel = tank->Barrel->GetTransform();
    // Swung right by this many frames of 5 degrees, then raised for three frames and lowered for six.
    for (const int swing : {0, 18, 36, 47}) {
        SCOPED_TRACE(swing);
        barrel.SetRotation(eng::Quaternion::Identity());
        tank->RotateRight = true;
        world.Step(swing);
        tank->RotateRight = false;
        // The barrel points along its local x axis, so its rotated right vector is the direction
        // of the muzzle; it is noted while still level, as the reference for the checks below.
        const Vector3 heading = barrel.Rotation() * Vector3::Right();
        tank->RotateUp = true;
        world.Step(3);
        tank->RotateUp = false;
        Vector3 muzzle = barrel.Rotation() * Vector3::Right();
        // Three frames of 5 degrees make 15, and a unit vector raised by 15 degrees has a height
        // of sin 15, about 0.259.
        EXPECT_NEAR(muzzle.y, std::sin(15.0f * eng::Mathf::Deg2Rad), 1e-4f) << "raised by 15 degrees";
        // With its height removed and its length restored, the muzzle direction must match the
        // noted heading, which a dot product of 1 confirms.
        EXPECT_NEAR(Vector3::Dot(Vector3(muzzle.x, 0, muzzle.z).Normalized(), heading), 1.0f, 1e-4f)
            << "still pointing the way it was swung";
        // The local z axis lies across the barrel, so a height of 0 there means that the pitch
        // added no roll.
        EXPECT_NEAR((barrel.Rotation() * Vector3::Forward()).y, 0.0f, 1e-4f) << "without rolling";
        tank->RotateDown = true;
        // Six frames take off 30 degrees, from 15 above level to 15 below, which stays clear of
        // the lower limit near 330.
        world.Step(6);
        tank->RotateDown = false;
        muzzle = barrel.Rotation() * Vector3::Right();
        EXPECT_NEAR(muzzle.y, -std::sin(15.0f * eng::Mathf::Deg2Rad), 1e-4f) << "lowered to 15 degrees down";
    }
}

} // namespace
} // namespace game
