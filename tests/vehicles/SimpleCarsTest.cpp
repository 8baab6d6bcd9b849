// The simple keyboard and axis cars: front-wheel steering by throttle, the torque ramps and the pushed
// body's force limits.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "vehicles/CarControls.h"
#include "vehicles/CarScript1.h"
#include "vehicles/MoveObject.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Input;
using eng::KeyCode;
using eng::Vector3;

// Drives three simple vehicle components with virtual axes or injected keys and reads the outcome
// from their fields and wheel colliders. The two cars share a floating four-wheeled body, so
// contact with the ground cannot disturb the values; the pushed box has no wheels and is built in
// its own test. Expected values follow from frame count times frame length, which is why the steps
// are given explicitly. Keys and axes hold until released or reset, so each phase lets go of its
// input before the next.
class SimpleCarsTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// A body on four wheel colliders, raised so that nothing touches the ground.
    eng::GameObject* Body(eng::Scene& scene, std::array<eng::WheelCollider*, 4>& wheels) {
        eng::GameObject* car = scene.CreateGameObject("Car");
        car->GetTransform().SetPosition(Vector3(0, 50, 0));
        car->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        for (size_t i = 0; i < wheels.size(); ++i) {
            eng::GameObject* wheel = scene.CreateGameObject("Wheel", &car->GetTransform());
            wheel->GetTransform().SetLocalPosition(
                Vector3(i % 2 == 0 ? -1.0f : 1.0f, 0, i < 2 ? 1.5f : -1.5f));
            wheels[i] = wheel->AddComponent<eng::WheelCollider>();
        }
        return car;
    }

    test::TestWorld world;
};

TEST_F(SimpleCarsTest, CarControlsSteersByThrottleOnTheSideOfTheHorizontalInput) {
    struct Case {
        float vertical;
        float horizontal;
        float steer;
        float torque;
    };
    // Steering is the turn speed times the throttle, with the sign of the horizontal input:
    // throttle -1 with input 1 gives 10 * -1 * 1 = -10. Torque is 200 times the throttle, so 0.5
    // gives 100.
    const Case cases[] = {
        {0, 1, 0, 0}, {-1, 1, -10, -200}, {1, -1, -10, 200}, {0.5f, 1, 5, 100}, {1, 0, 0, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << ", horizontal " << c.horizontal);
        std::array<eng::WheelCollider*, 4> wheels{};
        CarControls* controls = nullptr;
        world.Build([&](eng::Scene& scene) {
            controls = Body(scene, wheels)->AddComponent<CarControls>();
            controls->FL = wheels[0];
            controls->FR = wheels[1];
            controls->RL = wheels[2];
            controls->RR = wheels[3];
            controls->ForwardTorque = 200.0f;
            controls->TurnSpeed = 10.0f;
        });
        eng::VirtualInput::SetAxis("Vertical", c.vertical);
        eng::VirtualInput::SetAxis("Horizontal", c.horizontal);
        world.Step(3, 0.05f);
        for (const eng::WheelCollider* front : {wheels[0], wheels[1]}) {
            EXPECT_FLOAT_EQ(front->SteerAngle(), c.steer);
            EXPECT_FLOAT_EQ(front->MotorTorque(), c.torque);
        }
        EXPECT_EQ(wheels[2]->MotorTorque(), 0.0f) << "the rear wheels roll freely";
        EXPECT_EQ(controls->Car.Get(), &controls->GetGameObject());
        // Virtual axes live outside the world, so a rebuild would not clear them for the next
        // case.
        eng::VirtualInput::Reset();
    }
}

TEST_F(SimpleCarsTest, CarScript1RampsTheTorqueUpWhileWIsHeldAndDownAfter) {
    std::array<eng::WheelCollider*, 4> wheels{};
    CarScript1* car = nullptr;
    world.Build([&](eng::Scene& scene) {
        car = Body(scene, wheels)->AddComponent<CarScript1>();
        car->WheelFL = wheels[0];
        car->WheelFR = wheels[1];
        car->WheelRL = wheels[2];
        car->WheelRR = wheels[3];
        car->DriftTorque = 900.0f;
    });
    world.Step();
    Input::InjectKey(KeyCode::W, true);
    world.Step(10, 0.05f);
    // Half a second of W gives 2500, a ramp of 5000 a second. The following full second would
    // overshoot, so the exact 5000 shows the cap.
    EXPECT_NEAR(car->Velocity, 2500.0f, 1.0f);
    world.Step(20, 0.05f);
    EXPECT_EQ(car->Velocity, 5000.0f) << "held at the top";
    EXPECT_EQ(wheels[3]->MotorTorque(), 5000.0f);
    Input::InjectKey(KeyCode::W, false);
    world.Step(5, 0.05f);
    EXPECT_TRUE(car->ResetVelocity);
    // A quarter of a second takes off 1250, leaving 3750. The tolerance covers one frame of the
    // ramp, 5000 * 0.05 = 250, depending on when the release is noticed.
    EXPECT_NEAR(car->Velocity, 3750.0f, 260.0f);
    world.Step(16, 0.05f);
    EXPECT_EQ(car->Velocity, 0.0f);
    // Once the torque has run down to exactly 0 the ramp-down flag clears itself, so the next
    // press starts from rest.
    EXPECT_FALSE(car->ResetVelocity);

    Input::InjectKey(KeyCode::D, true);
    world.Step(40, 0.05f);
    EXPECT_NEAR(car->Steer, 40.0f, 1.6f) << "the yaw factor stops at 40";
    EXPECT_TRUE(car->Steering);
    Input::InjectKey(KeyCode::D, false);
    world.Step(2, 0.05f);
    EXPECT_NEAR(car->Steer, 0.0f, 1e-3f);

    Input::InjectKey(KeyCode::Space, true);
    world.Step(2, 0.05f);
    // Space puts DriftTorque on the rear wheels as brake torque and leaves the front wheel free.
    EXPECT_EQ(wheels[2]->BrakeTorque(), 900.0f);
    EXPECT_EQ(wheels[0]->BrakeTorque(), 0.0f);
    Input::InjectKey(KeyCode::Space, false);
    world.Step(2, 0.05f);
    EXPECT_EQ(wheels[3]->BrakeTorque(), 0.0f);
}

TEST_F(SimpleCarsTest, MoveObjectKeepsItsForceBetweenItsLimitsAndTurnsPerFrame) {
    MoveObject* mover = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject* body = scene.CreateGameObject("Box");
        body->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        mover = body->AddComponent<MoveObject>();
    });
    world.Step();
    Input::InjectKey(KeyCode::W, true);
    world.Step(200, 0.05f);
    EXPECT_GE(mover->Velocity, 7000.0f);
    // The force may pass its limit by one frame's step, 800 * 0.05 = 40, so it rests between 7000
    // and 7040. The lower limit works the same way, between 1960 and 2000.
    EXPECT_LE(mover->Velocity, 7000.0f + 800.0f * 0.05f);
    Input::InjectKey(KeyCode::W, false);
    Input::InjectKey(KeyCode::S, true);
    world.Step(200, 0.05f);
    EXPECT_LE(mover->Velocity, 2000.0f);
    EXPECT_GE(mover->Velocity, 2000.0f - 800.0f * 0.05f);
    Input::InjectKey(KeyCode::S, false);

    Input::InjectKey(KeyCode::D, true);
    world.Step(10, 0.1f);
    // Ten frames of 0.1 seconds make one second: 2 degrees a frame gives 20, whereas 2 degrees a
    // second would give only 2.
    EXPECT_NEAR(mover->GetTransform().EulerAngles().y, 20.0f, 0.3f) << "2 degrees a frame, not a second";
    Input::InjectKey(KeyCode::D, false);
}

} // namespace
} // namespace game
