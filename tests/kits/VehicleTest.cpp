// The player's car on real physics: driving, braking, steering, drifting, the exit hold and wheel counts.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/kits/SkidMarkEmitter.h"
#include "engine/kits/SkidMarks.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vector3;
using eng::VehicleController;

// The buttons are static members shared by every controller, so a press left on would carry over
// into the next test's car.
void ReleaseButtons() {
    VehicleController::GasPressed = false;
    VehicleController::BrakePressed = false;
    VehicleController::LeftPressed = false;
    VehicleController::RightPressed = false;
    VehicleController::HandbrakePressed = false;
}

// Each test gets its own world with a car at rest on flat ground and a camera following it. Tests
// press the static buttons, step the world and read the result from the body, the controller or
// the camera.
class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseButtons();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject* ground = scene.CreateGameObject("Ground");
            ground->GetTransform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<eng::BoxCollider>()->SetSize({3000, 1, 3000});

            car = scene.CreateGameObject("Car");
            // The ground ends at z = 1500, so a car heading along +z from -1000 has 2500 units of
            // road, enough for the long top-speed run.
            car->GetTransform().SetPosition({0, 0.3f, -1000});
            body = car->AddComponent<eng::Rigidbody>();
            body->SetMass(1200.0f);
            auto* box = car->AddComponent<eng::BoxCollider>();
            box->SetSize({1.8f, 1.0f, 4.2f});
            box->SetCenter({0, 0.9f, 0});
            const Vector3 places[] = {
                {-0.8f, 0.5f, 1.35f}, {0.8f, 0.5f, 1.35f}, {-0.8f, 0.5f, -1.35f}, {0.8f, 0.5f, -1.35f}};
            for (const Vector3& p : places) {
                eng::GameObject* w = scene.CreateGameObject("Wheel", &car->GetTransform());
                w->GetTransform().SetLocalPosition(p);
                auto* wheel = w->AddComponent<eng::WheelCollider>();
                wheel->SetRadius(0.35f);
                wheel->SetSuspensionDistance(0.25f);
            }
            eng::GameObject* engine = scene.CreateGameObject("engineSound", &car->GetTransform());
            engineSound = engine->AddComponent<eng::AudioSource>();
            controller = car->AddComponent<VehicleController>();
            // The lambda reads the flag each time it is called, so a test switches counting on or
            // off just by changing the field.
            controller->CountGroundedWheels = [this] { return counting; };
            controller->GroundedWheelCount = &totalColliders;

            eng::GameObject* cam = scene.CreateGameObject("Camera");
            chase = cam->AddComponent<eng::VehicleCamera>();
            chase->Target = &car->GetTransform();
        });
        // One second lets the car drop onto its wheels and come to rest before a test starts
        // measuring.
        world.StepSeconds(1.0f);
    }
    void TearDown() override {
        ReleaseButtons();
        // Clears injected keys as well, so that a test that stops early cannot leave W held for
        // the next one.
        eng::Input::Reset();
    }

    // Signed: reversing gives a negative value, which the brake test relies on.
    float Kmh() const { return controller->ForwardSpeedKmh(); }
    Vector3 Heading() const { return car->GetTransform().Forward(); }
    float UpY() const { return car->GetTransform().Up().y; }
    /// Holds the gas until the car reaches `kmh` (or gives up after 20 s).
    void SpeedUpTo(float kmh) {
        VehicleController::GasPressed = true;
        for (int i = 0; i < 1200 && Kmh() < kmh; ++i) {
            world.Step(1);
        }
        // Released whether the speed was reached or the time ran out, so the car is coasting on
        // return. Callers that need drive must press the gas again, and those that need the speed
        // must check it.
        VehicleController::GasPressed = false;
    }
    /// The largest angle in degrees between the car's heading and its travel over `seconds`.
    float MaxSlipAngle(float seconds) {
        float worst = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            world.Step(1);
            Vector3 v = body->Velocity();
            // Drops the vertical part, so that bouncing on the suspension does not count as slip.
            v.y = 0.0f;
            // At a crawl the direction of travel is mostly noise, so slower frames are skipped. If
            // no frame is faster than 3 m/s the result is 0.
            if (v.Magnitude() > 3.0f) {
                worst = std::max(worst, Vector3::Angle(Heading(), v));
            }
        }
        return worst;
    }

    test::TestWorld world;
    eng::GameObject* car = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::AudioSource* engineSound = nullptr;
    VehicleController* controller = nullptr;
    eng::VehicleCamera* chase = nullptr;
    bool counting = true;
    // Starts at -1, a number no count of wheels can give, so an untouched value shows that nothing
    // was written.
    int totalColliders = -1;
};

TEST_F(VehicleTest, GasAcceleratesBrakeStopsThenReverses) {
    EXPECT_NEAR(Kmh(), 0.0f, 1.0f) << "settled at rest";
    const float startZ = car->GetTransform().Position().z;
    VehicleController::GasPressed = true;
    world.StepSeconds(4.0f);
    EXPECT_GT(Kmh(), 45.0f);
    EXPECT_GT(car->GetTransform().Position().z - startZ, 20.0f);
    EXPECT_GT(engineSound->Pitch(), controller->MinPitch + 0.1f) << "the engine revs up";
    VehicleController::GasPressed = false;

    // Stays pressed to the end of the test: the same button first stops the car and then, at rest,
    // drives it backwards.
    VehicleController::BrakePressed = true;
    const float brakingFrom = car->GetTransform().Position().z;
    // The loop gives up after 600 frames, ten seconds, so brakes that do not work fail the check
    // below instead of hanging the test.
    for (int i = 0; i < 600 && Kmh() > 1.0f; ++i) {
        world.Step(1);
    }
    EXPECT_LT(Kmh(), 1.0f);
    EXPECT_LT(car->GetTransform().Position().z - brakingFrom, 40.0f) << "stops within a short distance";
    world.StepSeconds(4.0f);
    EXPECT_LT(Kmh(), -8.0f) << "held at rest, the brake reverses";
    // Reverse has its own speed limit; 3 km/h of overshoot is allowed.
    EXPECT_GT(Kmh(), -controller->ReverseSpeed - 3.0f);
}

TEST_F(VehicleTest, TopSpeedIsNearOneHundredAndTwentyInFifthGear) {
    // The target lies above the 125 km/h allowed below, so the loop is meant to run its full 20
    // seconds flat out. The gas is then pressed again because SpeedUpTo lets go of it.
    SpeedUpTo(200.0f);
    VehicleController::GasPressed = true;
    world.StepSeconds(5.0f);
    EXPECT_GT(Kmh(), 110.0f);
    EXPECT_LT(Kmh(), 125.0f);
    EXPECT_EQ(controller->Gear(), VehicleController::cGears);
    EXPECT_GT(UpY(), 0.95f);
}

TEST_F(VehicleTest, SteersTowardsTheButtonAndStaysOnItsWheels) {
    struct Case {
        bool left;
        float kmh;
    };
    for (const Case c : {Case{true, 40.0f}, Case{false, 40.0f}, Case{true, 100.0f}, Case{false, 100.0f}}) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left" : "right") << " at " << c.kmh);
        // Every case starts from the same pose with no motion left over from the last one; the
        // second that follows settles the car again.
        car->GetTransform().SetPositionAndRotation({0, 0.3f, -1000}, eng::Quaternion::Identity());
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        world.StepSeconds(1.0f);
        SpeedUpTo(c.kmh);
        (c.left ? VehicleController::LeftPressed : VehicleController::RightPressed) = true;
        VehicleController::GasPressed = true;
        float lowestUp = 1.0f;
        for (int i = 0; i < 90; ++i) {
            world.Step(1);
            // Keeps the worst frame of the turn, so a car that tips and then falls back still
            // fails. An up value of 0.9 is a lean of about 26 degrees.
            lowestUp = std::min(lowestUp, UpY());
        }
        ReleaseButtons();
        // The car starts facing +z, so a left turn makes the heading's x negative. A value of 0.3
        // is a turn of about 17 degrees.
        EXPECT_GT(c.left ? -Heading().x : Heading().x, 0.3f) << "turned the right way";
        EXPECT_GT(lowestUp, 0.9f) << "no roll-over in a full-lock turn";
        EXPECT_EQ(controller->GroundedWheels(), 4);
    }
}

TEST_F(VehicleTest, HandbrakeTurnSlidesTheTailOut) {
    // Index 0 holds the turn without the handbrake, index 1 the same turn with it.
    float slip[2] = {};
    for (int handbrake = 0; handbrake < 2; ++handbrake) {
        car->GetTransform().SetPositionAndRotation({0, 0.3f, -1000}, eng::Quaternion::Identity());
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        world.StepSeconds(1.0f);
        SpeedUpTo(60.0f);
        VehicleController::LeftPressed = true;
        VehicleController::HandbrakePressed = handbrake == 1;
        // SpeedUpTo has released the gas, so both turns are coasted and the handbrake is the one
        // difference between them.
        slip[handbrake] = MaxSlipAngle(1.5f);
        ReleaseButtons();
        EXPECT_GT(UpY(), 0.9f);
    }
    EXPECT_LT(slip[0], 12.0f) << "an ordinary turn grips";
    EXPECT_GT(slip[1], 20.0f) << "the handbrake lets the car drift";
    // Ties the drift to the ordinary turn: if that slips by 11 degrees, the handbrake turn must
    // pass 22, not just the fixed 20.
    EXPECT_GT(slip[1], slip[0] * 2.0f);
}

TEST_F(VehicleTest, SlidingTyresMarkTheRoadAndSmokeOnlyWhileDriftSmokeIsOn) {
    // Looks the holder up on every call and takes its absence as no marks laid, so it also works
    // before any tyre has slid.
    const auto skidMarks = [this]() -> int {
        eng::GameObject* holder = world.GetScene().Find("SkidMarks");
        return holder != nullptr ? holder->GetComponent<eng::SkidMarks>()->TotalLaid() : 0;
    };
    SpeedUpTo(70.0f);
    EXPECT_EQ(skidMarks(), 0) << "a clean start on grip leaves no marks";
    for (bool smoke : {true, false}) {
        SCOPED_TRACE(testing::Message() << "ShowDrift " << smoke);
        VehicleController::ShowDrift = smoke;
        // The total carries on from one pass to the next, so each pass is judged by what it adds.
        const int before = skidMarks();
        VehicleController::LeftPressed = true;
        VehicleController::HandbrakePressed = true;
        bool smoked = false;
        for (int i = 0; i < 40; ++i) {
            world.Step(1);
            for (auto* emitter : car->GetComponentsInChildren<eng::SkidMarkEmitter>()) {
                // True once any wheel's smoke plays in any of the 40 frames. The pass with smoke
                // off therefore needs every emitter silent throughout, including smoke started by
                // the pass before.
                smoked = smoked || emitter->Smoke()->IsPlaying();
            }
        }
        ReleaseButtons();
        // Marks are required in both passes: the flag governs the smoke and not the marks.
        EXPECT_GT(skidMarks(), before + 5);
        EXPECT_EQ(smoked, smoke);
        SpeedUpTo(70.0f);
    }
    // The flag is static and is not reset in SetUp, so it has to be put back for the tests that
    // follow.
    VehicleController::ShowDrift = true;
}

TEST_F(VehicleTest, ExitFlagHoldsTheCarWhateverThePedals) {
    SpeedUpTo(50.0f);
    controller->ExitCar = true;
    VehicleController::GasPressed = true;
    world.StepSeconds(4.0f);
    // Uses the full velocity and not the forward speed, so a car still sliding sideways would
    // fail.
    EXPECT_LT(body->Velocity().Magnitude(), 0.3f);
    world.StepSeconds(1.0f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.3f) << "gas does nothing while leaving";
}

TEST_F(VehicleTest, KeyboardDrivesOnlyWithoutTouchControls) {
    struct Case {
        bool mobile;
        bool gasButton;
        bool keyW;
        bool moves;
    };
    // The car must move just when the input matches the mode: the touch button with touch
    // controls, W without them. The second and third rows give the wrong input for the mode and
    // expect no movement.
    const Case cases[] = {{true, true, false, true},
                          {true, false, true, false},
                          {false, true, false, false},
                          {false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mobile " << c.mobile << " button " << c.gasButton << " W " << c.keyW);
        controller->mobileController = c.mobile;
        VehicleController::GasPressed = c.gasButton;
        eng::Input::InjectKey(eng::KeyCode::W, c.keyW);
        const float z = car->GetTransform().Position().z;
        world.StepSeconds(2.0f);
        // Two units in two seconds separates real driving from the small drift of a car settling
        // on its springs.
        EXPECT_EQ(car->GetTransform().Position().z - z > 2.0f, c.moves);
        ReleaseButtons();
        eng::Input::InjectKey(eng::KeyCode::W, false);
        // Only the touch cases press the brake button; the pose and velocity reset below brings
        // the car back to the start in both modes.
        VehicleController::BrakePressed = c.mobile;
        world.StepSeconds(3.0f);
        VehicleController::BrakePressed = false;
        car->GetTransform().SetPositionAndRotation({0, 0.3f, -1000}, eng::Quaternion::Identity());
        body->SetVelocity(Vector3::Zero());
        world.StepSeconds(1.0f);
    }
}

TEST_F(VehicleTest, CountsGroundedWheelsOnlyWhileAsked) {
    counting = false;
    totalColliders = -1;
    world.StepSeconds(0.2f);
    // Still -1 after 0.2 s, so the controller leaves the number alone while counting is off.
    EXPECT_EQ(totalColliders, -1);
    counting = true;
    world.StepSeconds(0.2f);
    EXPECT_EQ(totalColliders, 4);

    // Laid down gently: a car on its side tips back onto its wheels at the slightest bounce.
    car->GetTransform().SetPositionAndRotation({0, 0.92f, -1000}, eng::Quaternion::Euler(0, 0, 90));
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
    world.StepSeconds(3.0f);
    // The premise of the next check: if the car had tipped back onto its wheels, the count would
    // say nothing about lying on its side.
    ASSERT_LT(std::fabs(car->GetTransform().Up().y), 0.3f) << "still on its side";
    EXPECT_LE(totalColliders, 2);

    // Upside down, the top of the box is 0.9 + 0.5 = 1.4 below the origin, so the car falls about
    // 0.6 onto its roof.
    car->GetTransform().SetPositionAndRotation({0, 2.0f, -1000}, eng::Quaternion::Euler(0, 0, 180));
    world.StepSeconds(3.0f);
    EXPECT_EQ(totalColliders, 0) << "on its roof";
}

TEST_F(VehicleTest, ChaseCameraTrailsBehindAndAboveTheCar) {
    chase->Distance = 4.0f;
    chase->Height = 2.0f;
    SpeedUpTo(60.0f);
    // Gives the camera time to catch up after the acceleration, while the car coasts.
    world.StepSeconds(2.0f);
    const Vector3 carPosition = car->GetTransform().Position();
    const Vector3 camPosition = chase->GetTransform().Position();
    const Vector3 offset = camPosition - carPosition;
    // The dot product measures the offset along the heading, negative behind the car. At least 3
    // of the 4 units of Distance must lie that way.
    EXPECT_LT(Vector3::Dot(offset, Heading()), -3.0f) << "behind";
    EXPECT_NEAR(offset.y, 2.0f, 0.5f);
    EXPECT_GT(Vector3::Dot(chase->GetTransform().Forward(), Heading()), 0.8f) << "looking along the road";
}

TEST_F(VehicleTest, FullLockAtCitySpeedsHoldsTheCornerOfAnIntersection) {
    // Steady cornering on full lock while the gas holds the speed: the sideways pull the tyres carry
    // (speed times turn rate) must let a street corner be taken at about 50 km/h.
    struct Case {
        float kmh;
        float minimumG;
    };
    // At 35 km/h (9.7 m/s), 0.85 g needs a turn rate of about 0.86 radians a second; at 50 km/h
    // (13.9 m/s), about 0.6.
    for (const Case c : {Case{35.0f, 0.85f}, Case{50.0f, 0.85f}}) {
        SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
        car->GetTransform().SetPositionAndRotation({0, 0.3f, -1000}, eng::Quaternion::Identity());
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        world.StepSeconds(1.0f);
        SpeedUpTo(c.kmh);
        VehicleController::LeftPressed = true;
        float turned = 0.0f;
        float pull = 0.0f;
        int samples = 0;
        for (int i = 0; i < 150; ++i) {
            // Switches the gas on and off frame by frame to hold the speed, which cornering would
            // otherwise scrub off.
            VehicleController::GasPressed = Kmh() < c.kmh;
            world.Step(1);
            Vector3 v = body->Velocity();
            v.y = 0.0f;
            // Adds up the turn rate over frames of 1/60 s, giving the total angle in radians; it
            // is converted to degrees for the check.
            turned += std::fabs(body->AngularVelocity().y) / 60.0f;
            // The first second, while the turn builds up, is left out of the average; the
            // remaining 90 frames count as steady cornering.
            if (i >= 60) {
                pull += v.Magnitude() * std::fabs(body->AngularVelocity().y);
                ++samples;
            }
        }
        ReleaseButtons();
        // Speed times turn rate is the sideways acceleration in m/s², and dividing its mean by
        // 9.81 expresses it in g.
        const float g = pull / static_cast<float>(samples) / 9.81f;
        EXPECT_GT(g, c.minimumG);
        EXPECT_GT(turned * eng::Mathf::Rad2Deg, 90.0f) << "a quarter turn within two and a half seconds";
        EXPECT_GT(UpY(), 0.9f);
    }
}

TEST_F(VehicleTest, AShakeJoltsTheChaseCameraAndDiesAwayWithinHalfASecond) {
    world.StepSeconds(1.0f);
    const Vector3 rest = chase->GetTransform().Position();
    chase->Shake(1.0f);
    float furthest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        world.Step(1);
        // The largest distance over the first tenth of a second is kept, since a shaking camera
        // may pass close to its rest position in any single frame.
        furthest = std::max(furthest, Vector3::Distance(chase->GetTransform().Position(), rest));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, eng::VehicleCamera::cShakeReach * 1.8f);
    chase->Shake(0.2f);
    EXPECT_GT(chase->ShakeStrength(), 0.5f) << "a weaker shake does not cut a strong one short";
    // The first shake is already six frames old here, so a full cShakeTime outlasts it. The
    // strength must then be exactly zero, not just small.
    world.StepSeconds(eng::VehicleCamera::cShakeTime);
    EXPECT_EQ(chase->ShakeStrength(), 0.0f);
    // One more frame places the camera without any shake. It must return to its old position, so
    // the jolts may not add up in the pose it follows from.
    world.Step(1);
    EXPECT_LT(Vector3::Distance(chase->GetTransform().Position(), rest), 0.01f);
}

} // namespace
