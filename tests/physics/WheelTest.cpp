/*
 * Drives a simulated car and checks how its wheel colliders carry, move, steer and stop it. Every
 * test builds its own car, lets it settle on its springs, then calls Drive with new inputs and
 * reads the body's motion or a wheel's ground contact. Drive is what links the two: it writes
 * torque, brake and steering to the wheels and then advances the world in fixed steps. Most limits
 * are loose on purpose, so they describe behaviour and not exact tyre figures.
 */
#include "engine/physics/WheelCollider.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::GameObject;
using eng::Rigidbody;
using eng::Scene;
using eng::Vector3;
using eng::WheelCollider;

namespace {

/// A 1200 kg car on open ground with four wheels of radius 0.35 m; the front two steer.
struct Car {
    test::TestWorld world;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    // Filled in the order front left, front right, rear left, rear right; Drive and the tests pick
    // wheels by these positions.
    std::vector<WheelCollider*> wheels;

    Car() {
        world.Build([&](Scene& s) {
            test::MakeGround(s);
            car = s.CreateGameObject("Car");
            car->GetTransform().SetPosition({0, 0.6f, 0});
            auto* shell = car->AddComponent<eng::BoxCollider>();
            // The shell's underside is 0.45 - 0.35 = 0.1 above the car's origin, while the wheels
            // hang below it, so the tyres meet the ground and not the box.
            shell->SetCenter({0, 0.45f, 0});
            shell->SetSize({1.8f, 0.7f, 4.2f});
            body = car->AddComponent<Rigidbody>();
            body->SetMass(1200.0f);
            // Well below the shell's centre at 0.45, which makes the car harder to tip in turns
            // and under braking.
            body->SetCenterOfMass({0, 0.1f, 0});
            for (const Vector3& at : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f},
                                      Vector3{-0.8f, 0, -1.4f}, Vector3{0.8f, 0, -1.4f}}) {
                // Wheels are children of the car, so their mounts move with the body; they get no
                // rigid body of their own.
                GameObject* w = s.CreateGameObject("Wheel", &car->GetTransform());
                w->GetTransform().SetLocalPosition(at);
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->SetRadius(0.35f);
                wheel->SetSuspensionDistance(0.2f);
                wheels.push_back(wheel);
            }
        });
    }
    // Torque and brake go to all four wheels, steering to the front pair. Each call replaces every
    // input, so passing 0 releases what the last call applied.
    void Drive(float torque, float brake, float steer, float seconds) {
        for (WheelCollider* w : wheels) {
            w->SetMotorTorque(torque);
            w->SetBrakeTorque(brake);
        }
        wheels[0]->SetSteerAngle(steer);
        wheels[1]->SetSteerAngle(steer);
        // Adding 0.5 rounds to the nearest step, since the division may land just under a whole
        // number and be cut short: 3 s gives 150 steps, 0.3 s gives 15.
        world.Step(static_cast<int>(seconds / test::cStep + 0.5f), test::cStep);
    }
    float Speed() const { return body->Velocity().Magnitude(); }
    // Signed, unlike Speed: negative while the car rolls backwards.
    float ForwardSpeed() const { return Vector3::Dot(body->Velocity(), car->GetTransform().Forward()); }
    // The cosine of the tilt: 1 is level, 0.99 about 8 degrees, 0.95 about 18.
    float Upright() const { return Vector3::Dot(car->GetTransform().Up(), Vector3::Up()); }
};

TEST(PhysicsWheels, ACarSettlesOnItsSuspensionAndStaysPut) {
    Car c;
    c.Drive(0, 0, 0, 3.0f);
    const Vector3 settled = c.car->GetTransform().Position();
    for (WheelCollider* w : c.wheels) {
        EXPECT_TRUE(w->IsGrounded());
        eng::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // The centre of mass is midway between the wheels, so each should bear 11772 / 4 = 2943 N.
        EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 150.0f) << "each wheel carries a quarter";
        Vector3 hub;
        eng::Quaternion turn;
        w->GetWorldPose(hub, turn);
        EXPECT_NEAR(hub.y, 0.35f, 0.02f) << "the wheel sits on the ground";
    }
    // The wheel mounts are level with the car's origin, so an origin above the 0.35 m hubs means
    // the springs still hold the body up.
    EXPECT_GT(settled.y, 0.35f);
    c.Drive(0, 0, 0, 3.0f);
    EXPECT_LT((c.car->GetTransform().Position() - settled).Magnitude(), 0.01f) << "no creep or bounce";
    EXPECT_LT(c.Speed(), 0.05f);
    EXPECT_GT(c.Upright(), 0.999f);
}

// A car at rest casts the same suspension rays step after step; whatever comes under a wheel after it
// settled is still felt at once: a plank laid there, a plank moved there from code, a moving platform.
TEST(PhysicsWheels, ACarAtRestFeelsWhatComesUnderItsWheels) {
    enum class Plank { Laid, MovedThere, Kinematic };
    for (const Plank kind : {Plank::Laid, Plank::MovedThere, Plank::Kinematic}) {
        Car c;
        GameObject* plank = nullptr;
        if (kind != Plank::Laid) {
            // Parked far from the car, so that it settles on bare ground first.
            plank = test::MakeBox(c.world.GetScene(), "Plank", {50, 0.05f, 50}, {0.6f, 0.1f, 0.6f});
            if (kind == Plank::Kinematic) {
                plank->AddComponent<Rigidbody>()->SetIsKinematic(true);
            }
        }
        c.Drive(0, 0, 0, 4.0f);
        eng::WheelHit before;
        ASSERT_TRUE(c.wheels[0]->GetGroundHit(before));
        EXPECT_NEAR(before.point.y, 0.0f, 1e-3f);
        // The contact point is used because the car may have shifted while settling. A centre at
        // 0.05 puts the 0.1 m plank on the ground with its top at 0.1.
        const Vector3 under(before.point.x, 0.05f, before.point.z);
        if (kind == Plank::Laid) {
            test::MakeBox(c.world.GetScene(), "Plank", under, {0.6f, 0.1f, 0.6f});
        } else {
            plank->GetTransform().SetPosition(under);
        }
        // One step only: the wheel must notice the plank at once, not after the car has begun to
        // move.
        c.world.Step(1, test::cStep);
        eng::WheelHit after;
        ASSERT_TRUE(c.wheels[0]->GetGroundHit(after));
        EXPECT_NEAR(after.point.y, 0.1f, 1e-3f) << static_cast<int>(kind);
        // The diagonally opposite wheel is the control: the 0.6 m plank doesn't reach it, so its
        // contact must stay at ground level.
        ASSERT_TRUE(c.wheels[3]->GetGroundHit(after));
        EXPECT_NEAR(after.point.y, 0.0f, 1e-3f) << static_cast<int>(kind);
    }
}

TEST(PhysicsWheels, MotorTorqueDrivesForwardAndBrakesStopTheCar) {
    Car c;
    c.Drive(0, 0, 0, 1.0f);
    // Without losses, 4 * 300 / 0.35 = 3429 N on 1200 kg gives 2.9 m/s², about 11 m/s and 23 m
    // after 4 s. The limits below ask for less than half of that.
    c.Drive(300.0f, 0, 0, 4.0f);
    EXPECT_GT(c.ForwardSpeed(), 5.0f);
    EXPECT_GT(c.car->GetTransform().Position().z, 8.0f);
    EXPECT_NEAR(c.car->GetTransform().Position().x, 0.0f, 0.1f) << "straight ahead";
    // On a 0.35 m wheel, 100 rpm is about 3.7 m/s, below the speed already required.
    EXPECT_GT(c.wheels[0]->Rpm(), 100.0f);
    EXPECT_GT(c.Upright(), 0.99f);
    c.Drive(0, 2000.0f, 0, 3.0f);
    EXPECT_LT(c.Speed(), 0.05f);
    EXPECT_NEAR(c.wheels[0]->Rpm(), 0.0f, 1.0f);
    EXPECT_GT(c.Upright(), 0.99f);
    c.Drive(-300.0f, 0, 0, 2.0f);
    EXPECT_LT(c.ForwardSpeed(), -2.0f) << "negative torque reverses";
}

TEST(PhysicsWheels, SteeringTurnsTheCarTowardsTheSteeredSide) {
    struct Case {
        float steer;
        float sign;
    };
    for (const Case k : {Case{20.0f, 1.0f}, Case{-20.0f, -1.0f}}) {
        Car c;
        c.Drive(0, 0, 0, 1.0f);
        c.Drive(300.0f, 0, 0, 2.0f);
        c.Drive(150.0f, 0, k.steer, 3.0f);
        const Vector3 heading = c.car->GetTransform().Forward();
        // Multiplying by the sign mirrors the left turn onto the right one, so one set of limits
        // serves both. A sideways part above 0.5 means the heading has swung more than 30 degrees.
        EXPECT_GT(heading.x * k.sign, 0.5f) << "steer " << k.steer;
        EXPECT_GT(c.car->GetTransform().Position().x * k.sign, 2.0f) << "steer " << k.steer;
        EXPECT_GT(c.Upright(), 0.98f) << "steer " << k.steer;
    }
}

TEST(PhysicsWheels, ADisabledWheelLetsItsCornerDrop) {
    Car c;
    c.Drive(0, 0, 0, 2.0f);
    const float before = c.car->GetTransform().Position().y;
    // Both front wheels go, so the car pitches forward instead of rolling to one side.
    c.wheels[0]->SetEnabled(false);
    c.wheels[1]->SetEnabled(false);
    c.Drive(0, 0, 0, 2.0f);
    EXPECT_FALSE(c.wheels[0]->IsGrounded());
    EXPECT_LT(c.car->GetTransform().Forward().y, -0.05f) << "the nose went down";
    EXPECT_LT(c.car->GetTransform().Position().y, before);
}

} // namespace

namespace {

TEST(PhysicsWheels, HardBrakingLocksTheWheelsAndSharpSteeringSlides) {
    Car braking;
    braking.Drive(0, 0, 0, 1.0f);
    braking.Drive(600.0f, 0, 0, 4.0f);
    ASSERT_GT(braking.ForwardSpeed(), 10.0f);
    // Ten steps of very strong braking: long enough to stop the wheels turning, too short to stop
    // the car, so the slide itself can be measured.
    braking.Drive(0, 20000.0f, 0, 0.2f);
    eng::WheelHit hit;
    ASSERT_TRUE(braking.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(braking.ForwardSpeed(), 3.0f) << "still sliding";
    EXPECT_NEAR(braking.wheels[2]->Rpm(), 0.0f, 1e-3f) << "locked";
    // Slip is negative when the tyre turns slower than the road passes; here the wheel stands
    // still while the car moves at over 3 m/s.
    EXPECT_LT(hit.forwardSlip, -3.0f);
    braking.Drive(0, 20000.0f, 0, 4.0f);
    EXPECT_LT(braking.Speed(), 0.05f);
    EXPECT_GT(braking.Upright(), 0.99f);

    Car turning;
    turning.Drive(0, 0, 0, 1.0f);
    turning.Drive(600.0f, 0, 0, 4.0f);
    // Coasting with the wheels turned sharply at speed; the contact is read after 15 steps, while
    // the car still carries most of its forward motion.
    turning.Drive(0, 0, 35.0f, 0.3f);
    ASSERT_TRUE(turning.wheels[0]->GetGroundHit(hit));
    // Only the size of the slip matters here, so its sign is dropped.
    EXPECT_GT(std::fabs(hit.sidewaysSlip), 0.5f) << "the front tyres slide";
    turning.Drive(0, 0, 35.0f, 3.0f);
    EXPECT_GT(turning.Upright(), 0.95f) << "and the car stays on its wheels";
}

} // namespace
