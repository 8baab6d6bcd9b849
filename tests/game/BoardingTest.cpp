// Getting into a parked car through the door sequence, driving it, and getting out again.
#include "cameras/CameraOrbit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ControlScript.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarScript.h"
#include "world/GameLayers.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace game {
namespace {

using eng::Vector3;

// A flat ground, one parked car and a player on foot, wired to `GUIControls` by hand. Tests click
// `SwitchCarNewX`, step the world and read the static flags and the controller's fields. The raw
// pointers refer to objects created in the scene, and the fixture does not free them.
class BoardingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both calls come before the build, which already uses `GameLayers::Markers`.
        GameValues::RegisterAll();
        world::GameLayers::Define();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& ground = *scene.CreateGameObject("Roads");
            ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            // One unit thick and centred at -0.5, so the top of the ground lies at y = 0.
            ground.AddComponent<eng::BoxCollider>()->SetSize(Vector3(200, 1, 200));

            const world::CarParts parts = world::CarModel::Build(scene, world::CarStyle::Parked(0));
            car = parts.root;
            car->AddComponent<CarScript>();
            // As in the city: the door spot is found by rays but bumps into nothing.
            car->GetTransform().Find("EnterPos")->GetGameObject().SetLayer(world::GameLayers::Markers);
            // Starts disabled; the tests take its being enabled as the sign that the player is
            // driving.
            car->AddComponent<eng::VehicleController>()->SetEnabled(false);

            player = scene.CreateGameObject("Player");
            player->SetTag("Player");
            // Placed relative to the door spot, so the walk starts three units out in -x even if
            // the car model's measures change.
            player->GetTransform().SetPosition(car->GetTransform().Find("EnterPos")->Position() +
                                               Vector3(-3, 0, 0));
            eng::HumanoidRig::Build(*player);
            player->AddComponent<eng::Animator>();
            auto* capsule = player->AddComponent<eng::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            // Half the height of 1.8, which puts the bottom of the capsule at the player's origin,
            // level with the feet.
            capsule->SetCenter(Vector3(0, 0.9f, 0));
            auto* body = player->AddComponent<eng::Rigidbody>();
            body->SetMass(70);
            body->SetFreezeRotation(true);
            // The lambda reads the flags on each call, so the ground check is skipped just while
            // the player is boarding or `SetEnterPosY` is set.
            player->AddComponent<eng::ThirdPersonCharacter>()->SkipGroundCheck = [] {
                return GUIControls::EnterCar || GUIControls::SetEnterPosY;
            };
            auto* control = player->AddComponent<eng::ThirdPersonUserControl>();
            // The control is handed the addresses of the static flags, not their values, so it
            // shares them with `GUIControls` and a test can push the stick by writing
            // `ControlScript::Input`.
            control->StickInput = &ControlScript::Input;
            control->CanResetPlayer = &GUIControls::CanResetPlayer;
            control->BoardingFlag = &GUIControls::EnterCar;
            control->ResetPlayer = &GUIControls::ResetPlayer;
            scene.CreateGameObject("PlayerPos", &player->GetTransform());

            eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<eng::Camera>();
            camera.AddComponent<CameraOrbit>()->Target = &player->GetTransform();
            camera.AddComponent<eng::VehicleCamera>()->SetEnabled(false);

            eng::GameObject& gui = *scene.CreateGameObject("GUIControls");
            controller = gui.AddComponent<GUIControls>();
            eng::GameObject& button = *scene.CreateGameObject("SwitchCarNewX", &gui.GetTransform());
            button.AddComponent<eng::RectTransform>();
            button.AddComponent<eng::RawImage>();
            controller->SwitchCarNewX = button.AddComponent<eng::Button>();
            controller->Player = player;
            controller->PlayerCamera = &camera;
            controller->PlayerPos = scene.FindIncludingInactive("PlayerPos");
            controller->DrivingControls = scene.CreateGameObject("DrivingControls");
            controller->PlayerControls = scene.CreateGameObject("PlayerControls");
        });
        // The bodies come to rest first, so later checks on the car's position measure the
        // boarding and not the settling.
        world.StepSeconds(1.0f);
        // The player here has no `CarEnterExit` to select a car by walking into its area, so the
        // car is chosen by hand. It has to be set before the button is clicked.
        GUIControls::CurrentPlayer = car;
    }

    test::TestWorld world;
    eng::GameObject* car = nullptr;
    eng::GameObject* player = nullptr;
    GUIControls* controller = nullptr;
};

TEST_F(BoardingTest, TheButtonWalksThePlayerInAndOutOfTheCar) {
    const Vector3 parked = car->GetTransform().Position();
    controller->SwitchCarNewX->Click();
    // Two seconds is short enough that the boarding is still under way: `EnterCar` is set, yet the
    // car must not have moved.
    world.StepSeconds(2.0f);
    EXPECT_LT(Vector3::Distance(car->GetTransform().Position(), parked), 0.05f)
        << "the walk to the door leaves the car be";
    EXPECT_TRUE(GUIControls::EnterCar);
    EXPECT_EQ(player->GetTransform().Parent(), &car->GetTransform())
        << "the player rides with the car at once";
    // Fourteen seconds in all since the click, enough for the walk and the door sequence to end.
    // From here the flags, the active objects and the car's tag must all agree that the player
    // drives.
    world.StepSeconds(12.0f);
    EXPECT_FALSE(GUIControls::EnterCar);
    EXPECT_FALSE(GUIControls::PlayerOnly);
    EXPECT_TRUE(GUIControls::VehicleControlling);
    EXPECT_FALSE(player->ActiveSelf()) << "hidden while driving";
    EXPECT_TRUE(car->GetComponent<eng::VehicleController>()->Enabled());
    EXPECT_TRUE(controller->DrivingControls->ActiveSelf());
    EXPECT_FALSE(controller->PlayerControls->ActiveSelf());
    EXPECT_EQ(car->Tag(), "PlayerCar");

    // The same button now means getting out, because the player is driving. `ExitCar` is set
    // within the click itself, before any frame runs.
    controller->SwitchCarNewX->Click();
    EXPECT_TRUE(GUIControls::ExitCar);
    world.StepSeconds(8.0f);
    EXPECT_FALSE(GUIControls::ExitCar);
    EXPECT_TRUE(GUIControls::PlayerOnly);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(car->GetComponent<eng::VehicleController>()->Enabled());
    EXPECT_TRUE(car->GetComponent<CarScript>()->DroveCar);
    EXPECT_EQ(car->Tag(), "AICars") << "a car the player has left";
    EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), car->GetTransform().Position()), 6.0f);
}

TEST_F(BoardingTest, ASecondBoardingReachesTheDoorAsQuicklyAsTheFirst) {
    const Vector3 start = player->GetTransform().Position();
    int reached[2] = {0, 0};
    // `frames` is a reference, so each round's count lands in `reached`. The loop also needs
    // `InEnterPos` to be cleared between the rounds; if it stayed set, the second count would be
    // 0.
    for (int& frames : reached) {
        // Both walks start from the same spot, otherwise their frame counts could not be compared.
        player->GetTransform().SetPosition(start);
        world.Step(2);
        controller->SwitchCarNewX->Click();
        for (frames = 0; frames < 5 * 60 && !controller->InEnterPos; ++frames) {
            world.Step(1);
        }
        // Time for the door sequence to finish. The button would not mean getting out if it were
        // clicked before the player drives.
        world.StepSeconds(6.0f);
        ASSERT_TRUE(GUIControls::VehicleControlling);
        controller->SwitchCarNewX->Click();
        world.StepSeconds(6.0f);
        ASSERT_TRUE(GUIControls::PlayerOnly);
    }
    // Three frames are a twentieth of a second at 60 frames a second, room for small differences
    // in the walk but not for a wait at the door.
    EXPECT_NEAR(reached[1], reached[0], 3) << "the second walk waits at the door before it counts as there";
}

TEST_F(BoardingTest, AStickPushBeforeTheDoorCancelsTheBoarding) {
    controller->SwitchCarNewX->Click();
    // Five frames are far too few to cover the three units to the door, so the push comes during
    // the walk.
    world.Step(5);
    ControlScript::Input = Vector3(0, 1, 0);
    world.Step(5);
    ControlScript::Input = Vector3::Zero();
    // The stick is released first, then two frames let the controller act on `ResetPlayer` and
    // clear it.
    world.Step(2);
    EXPECT_FALSE(GUIControls::EnterCar);
    EXPECT_FALSE(GUIControls::ResetPlayer) << "the controller has undone the boarding";
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(GUIControls::PlayerOnly);
}

/// The fallback is there for a boarding that is stuck: whenever it takes over, the drive starts with the
/// door shut, and a door sequence that cannot run is cut short five seconds after the player reached the
/// door.
struct Stuck {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* what;
    /// Stalls the boarding once the player stands at the door.
    std::function<void(test::TestWorld& world, eng::GameObject& car, GUIControls& controller)> stall;
    /// Seconds from reaching the door to the take-over, or 0 when not fixed.
    float after;
};

// Without this, GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const Stuck& stuck, std::ostream* out) {
    *out << stuck.what;
}

class StuckBoarding : public BoardingTest, public ::testing::WithParamInterface<Stuck> {};

// Walks the player to the door, stalls the boarding there, and then counts frames until the drive
// begins. `frame` runs on through both loops, so its distance from `arrived` is the waiting time.
TEST_P(StuckBoarding, TheFallbackTakesOverWithTheDoorShut) {
    const Stuck& c = GetParam();
    controller->SwitchCarNewX->Click();
    int frame = 0;
    for (; frame < 5 * 60 && !controller->InEnterPos; ++frame) {
        world.Step(1);
    }
    ASSERT_TRUE(controller->InEnterPos);
    const int arrived = frame;
    eng::Transform* door = car->GetTransform().Find("CarDoor");
    c.stall(world, *car, *controller);
    // Seven seconds leave two to spare beyond the five-second fallback, so a late take-over shows
    // up as a wrong time and not just as a missing drive.
    for (; frame < arrived + 7 * 60 && !GUIControls::VehicleControlling; ++frame) {
        world.Step(1);
    }
    ASSERT_TRUE(GUIControls::VehicleControlling);
    EXPECT_FALSE(controller->StartEnterCarTimer) << "taken over by the fallback";
    // 300 frames after arrival make 5.0 seconds, and the tolerance of 0.1 allows six frames either
    // way. Frames that `stall` steps by itself are not in `frame`, so such a case sets `after` to
    // 0.
    if (c.after > 0.0f) {
        EXPECT_NEAR(static_cast<float>(frame - arrived) / 60.0f, c.after, 0.1f);
    }
    EXPECT_NEAR(door->LocalEulerAngles().y, 0.0f, 0.01f) << "the drive starts with the door open";
}

INSTANTIATE_TEST_SUITE_P(Stalls, StuckBoarding,
                         ::testing::Values(Stuck{"DoorWithoutHandle",
                                                 [](test::TestWorld&, eng::GameObject&, GUIControls& g) {
                                                     // Cleared only after `InEnterPos` is set, so the
                                                     // walk succeeds and it is the door sequence that
                                                     // cannot run.
                                                     g.CarDoorHandle = nullptr;
                                                 },
                                                 5.0f},
                                           // The fallback's clock runs out while the door stands open.
                                           Stuck{"RunOutWithTheDoorOpen",
                                                 [](test::TestWorld& w, eng::GameObject&, GUIControls& g) {
                                                     // Steps the world until the door has turned, for
                                                     // three seconds at most.
                                                     for (int k = 0; k < 3 * 60 && !g.DidRotateCarDoor; ++k) {
                                                         w.Step(1);
                                                     }
                                                     // A failed ASSERT leaves only this lambda; the test
                                                     // body goes on and makes its own checks.
                                                     ASSERT_TRUE(g.DidRotateCarDoor);
                                                     // Leaves about three frames on the clock, so the
                                                     // fallback strikes before the normal sequence can
                                                     // shut the door.
                                                     g.EnterCarTimer = 0.05f;
                                                 },
                                                 0.0f}),
                         [](const ::testing::TestParamInfo<Stuck>& info) {
                             return std::string(info.param.what);
                         });

/// Where the player stands when the button is pressed: a fraction of the way along the car (-1 tail,
/// 1 nose) and a distance out from its passenger side (or, with `ends`, from its nose or tail).
struct FarSide {
    const char* what;
    float along;
    // Measured to the player's centre, so 0.4 leaves a gap of just 0.1 between the capsule and the
    // body.
    float out;
    // When set, `along` counts only by its sign, which picks nose or tail.
    bool ends = false;
};

class FarSideBoarding : public BoardingTest, public ::testing::WithParamInterface<FarSide> {};

// Starts the player at awkward places round the car and checks every frame of the walk, until the
// door turns, that the path goes round the body and neither cuts through it nor pushes the car.
TEST_P(FarSideBoarding, ThePlayerWalksRoundTheBodyworkToTheDoorAndBoards) {
    const FarSide& c = GetParam();
    world.Step(1);
    // Read once and used for the whole walk, which holds because the loop also asserts that the
    // car stays within 0.05 of where it was parked.
    const eng::Bounds body = car->GetComponentInChildren<eng::BoxCollider>()->GetBounds();
    // With a half length of 2, an `along` of -0.8 puts the player 1.6 behind the middle of the
    // body; with `ends` and an `out` of 0.8, the player stands 0.8 beyond the nose or tail.
    const float z = c.ends ? (c.along > 0 ? body.Max().z + c.out : body.Min().z - c.out)
                           : body.center.z + c.along * body.extents.z;
    const float x = c.ends ? 0.0f : body.Max().x + c.out;
    player->GetTransform().SetPosition(Vector3(x, 0.0f, z));
    world.Step(2);
    const Vector3 parked = car->GetTransform().Position();
    controller->SwitchCarNewX->Click();
    bool doorOpened = false;
    for (int frame = 0; frame < 12 * 60 && !GUIControls::VehicleControlling; ++frame) {
        world.Step(1);
        // Latched, because `RotateCarDoor` need not still be set when the drive begins.
        doorOpened = doorOpened || controller->RotateCarDoor;
        // While the door turns the player may be climbing in, so being within the body's box is no
        // longer an error.
        if (controller->RotateCarDoor) {
            continue;
        }
        // The capsule (radius 0.3) stays out of the body's box.
        const Vector3 at = player->GetTransform().Position();
        // Distance from the box along x, or 0 when level with it. For a body from -1 to 1 and a
        // player at 1.5, the candidates are -2.5, 0 and 0.5, so `dx` is 0.5. Inside the box both
        // `dx` and `dz` are 0 and the assertion below fails.
        const float dx = std::max({body.Min().x - at.x, 0.0f, at.x - body.Max().x});
        const float dz = std::max({body.Min().z - at.z, 0.0f, at.z - body.Max().z});
        // Slightly less than the radius, to forgive 0.02 of overlap from contact handling.
        ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.28f)
            << "in the bodywork at " << at << " in frame " << frame;
        ASSERT_LT(Vector3::Distance(car->GetTransform().Position(), parked), 0.05f) << "the car is shoved";
    }
    EXPECT_TRUE(doorOpened) << "boarded through the door, not by the five-second fallback";
    EXPECT_TRUE(GUIControls::VehicleControlling);
    EXPECT_FALSE(player->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(FromAllRound, FarSideBoarding,
                         ::testing::Values(FarSide{"BesideThePassengerDoor", 0.2f, 0.6f},
                                           FarSide{"ByTheFarRearWheel", -0.8f, 1.0f},
                                           FarSide{"ByTheFarFrontWheel", 0.8f, 0.4f},
                                           FarSide{"BeforeTheNose", 1.0f, 0.8f, true},
                                           FarSide{"BehindTheTail", -1.0f, 0.8f, true}),
                         [](const ::testing::TestParamInfo<FarSide>& info) { return info.param.what; });

} // namespace
} // namespace game
