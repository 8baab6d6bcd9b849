// The helicopter: throttle buttons, hover, lift-off, turning, rolling and self-levelling, landing, the
// ceiling and the missile launcher.
#include "vehicles/HelicopterControls.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"
#include "world/models/HelicopterModel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Mathf;
using eng::Vector3;

// Flies a complete helicopter model in a stepped scene and checks how it answers buttons, rotor
// speed and contacts. The fixture registers values and layers, builds the road and the model,
// wires the flight component, runs one frame and then sets the flying flag. Tests press a button
// by setting an entry of ControlBools, step the world, and read the body, the component's fields
// or the objects in the scene. Buttons, rotor speed and flying flag are static, not part of the
// component object, so tests that depend on a rotor speed set it first. The missile templates made
// here are light bodies without gravity, so a launched missile keeps its line.
eng::PrefabRef MissileTemplate(const std::string& name) {
    return std::make_shared<eng::Prefab>(name, [name](eng::Scene& scene) {
        eng::GameObject* missile = scene.CreateGameObject(name);
        auto* body = missile->AddComponent<eng::Rigidbody>();
        body->SetMass(0.05f);
        body->SetUseGravity(false);
        return missile;
    });
}

/// The city's helicopter model on a road, with its flight component wired as the city wires it.
class HelicopterControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before Build, so the model and its component are created with
        // values and layers already defined.
        GameValues::RegisterAll();
        world::GameLayers::Define();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& ground = *scene.CreateGameObject("Road");
            // The box is 1 thick and centred at -0.5, so the road surface lies at height 0 and
            // Height reads as height above the road.
            ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            ground.AddComponent<eng::BoxCollider>()->SetSize(Vector3(400, 1, 400));
            parts = world::HelicopterModel::Build(scene);
            parts.rotorSound->SetEnabled(true);
            heli = parts.root->AddComponent<HelicopterControls>();
            heli->main_Rotor_Object = parts.mainRotor;
            heli->tail_Rotor_Object = parts.tailRotor;
            // Launched copies carry these names with "(Clone)" appended, and the differing names
            // let a test count each side separately.
            heli->MissileR = MissileTemplate("Missile R");
            heli->MissileL = MissileTemplate("Missile L");
            heli->MissileRLocation = parts.missileRight;
            heli->MissileLLocation = parts.missileLeft;
            heli->HelicopterAimTarget = parts.aimTarget;
            heli->CrashSound = parts.crashClip;
            heli->LandingSound = parts.landingClip;
        });
        world.Step();
        GUIControls::FlyingHelicopter = true;
    }

    /// Holds one control entry for `seconds` and lets it go.
    void Hold(int entry, float seconds) {
        // The entry stays set for every frame of the period. No frame runs after it is cleared, so
        // the component first sees the release on the caller's next step. The index is not range
        // checked.
        HelicopterControls::ControlBools[static_cast<size_t>(entry)] = true;
        world.StepSeconds(seconds);
        HelicopterControls::ControlBools[static_cast<size_t>(entry)] = false;
    }

    float Height() const { return parts.body->Position().y; }
    // The angle between world up and the helicopter's own up, from 0 to 180 degrees. It covers
    // pitch and roll together and ignores heading.
    float Tilt() const { return Vector3::Angle(Vector3::Up(), parts.root->GetTransform().Up()); }

    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& object : world.GetScene().Objects()) {
            // An object already marked for destruction may still be in the list, so it is left out
            // of the count.
            count += object->Name() == name && !object->DestroyRequested() ? 1 : 0;
        }
        return count;
    }

    test::TestWorld world;
    world::HelicopterParts parts;
    HelicopterControls* heli = nullptr;
};

TEST_F(HelicopterControlsTest, ThrottleUpClimbsByAFixedStepAndStopsAtFull) {
    HelicopterControls::rotor_Velocity = 0;
    HelicopterControls::ControlBools[0] = true;
    world.Step(1, 0.05f);
    // One frame of 0.05 seconds adds the fixed 0.01 plus 0.198 * 0.05 = 0.0099, so the throttle
    // reads 0.0199.
    EXPECT_NEAR(HelicopterControls::rotor_Velocity, 0.01f + 0.198f * 0.05f, 1e-5f);
    // At 0.198 a second, 20 seconds would give about 3.96 even without the fixed step, so reading
    // exactly 1 shows the upper limit.
    world.StepSeconds(20);
    EXPECT_FLOAT_EQ(HelicopterControls::rotor_Velocity, 1.0f);
    EXPECT_TRUE(parts.rotorSound->IsPlaying());
}

TEST_F(HelicopterControlsTest, OnlyTheRollButtonsWorkWhileNotFlying) {
    GUIControls::FlyingHelicopter = false;
    HelicopterControls::rotor_Velocity = 0.5f;
    struct Case {
        int entry;
        bool changesThrottle;
        bool changesRoll;
    };
    // Entries 0 to 3 act on the throttle, and only while flying; 8 and 10 act on the roll input
    // even when not flying. Entry 1 shows up as a change because the hover throttle is about 0.66,
    // not the 0.5 set here.
    for (const Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, false},
                         Case{3, true, false}, Case{8, false, true}, Case{10, false, true}}) {
        SCOPED_TRACE(c.entry);
        // Roll input and throttle carry over between rounds, so both are put back before the next
        // button is tried.
        heli->VerticalMobileInput = 0;
        HelicopterControls::rotor_Velocity = 0.5f;
        HelicopterControls::ControlBools[static_cast<size_t>(c.entry)] = true;
        world.Step();
        HelicopterControls::ControlBools[static_cast<size_t>(c.entry)] = false;
        EXPECT_FLOAT_EQ(HelicopterControls::rotor_Velocity, 0.5f);
        EXPECT_EQ(heli->VerticalMobileInput != 0, c.changesRoll);
        // The same button is pressed again with the flag on, which shows that the flag alone kept
        // the throttle at 0.5 above.
        GUIControls::FlyingHelicopter = true;
        HelicopterControls::ControlBools[static_cast<size_t>(c.entry)] = true;
        world.Step();
        HelicopterControls::ControlBools[static_cast<size_t>(c.entry)] = false;
        EXPECT_EQ(HelicopterControls::rotor_Velocity != 0.5f, c.changesThrottle);
        // The next round begins with its not-flying half, so the flag has to be off again.
        GUIControls::FlyingHelicopter = false;
    }
}

// One continuous flight: each stage starts from the height, heading and throttle the previous one
// left, so the stages cannot be reordered.
TEST_F(HelicopterControlsTest, TheHelicopterLiftsOffHoversTurnsAndLands) {
    HelicopterControls::rotor_Velocity = 0;
    Hold(0, 3);
    EXPECT_GT(Height(), 1) << "full throttle lifts off";

    // The light drag lets the climb coast on for a few seconds after the hover is taken.
    HelicopterControls::ControlBools[1] = true;
    world.StepSeconds(10);
    // 1500 * 9.81 = 14715, and divided by 22241.107 that is about 0.6616. The height check that
    // follows shows that this throttle neither climbs nor sinks.
    EXPECT_NEAR(HelicopterControls::rotor_Velocity, 1500 * 9.81f / 22241.107f, 1e-3f);
    const float hoverHeight = Height();
    EXPECT_GT(hoverHeight, 5);
    world.StepSeconds(1);
    EXPECT_NEAR(Height(), hoverHeight, 0.5f) << "hover holds the height";

    const float heading = parts.root->GetTransform().EulerAngles().y;
    Hold(6, 4);
    HelicopterControls::ControlBools[7] = true;
    world.Step();
    HelicopterControls::ControlBools[7] = false;
    // DeltaAngle takes the short way round, so a turn from 350 to 15 degrees counts as 25 and not
    // 335.
    const float turned = Mathf::Abs(Mathf::DeltaAngle(heading, parts.root->GetTransform().EulerAngles().y));
    EXPECT_GT(turned, 20) << "the yaw button turns the helicopter";
    EXPECT_LT(Tilt(), 10) << "turning keeps it level";

    const Vector3 before = parts.body->Position();
    Hold(8, 1);
    EXPECT_GT(Tilt(), 3) << "the roll button banks it";
    HelicopterControls::ControlBools[9] = true;
    world.StepSeconds(4);
    HelicopterControls::ControlBools[9] = false;
    EXPECT_LT(Tilt(), 3) << "released, it levels itself";
    // Measured from before the roll and with height left out, so a small climb or sink cannot pass
    // for sideways movement.
    const Vector3 drift = parts.body->Position() - before;
    EXPECT_GT(Vector3(drift.x, 0, drift.z).Magnitude(), 1) << "the bank moves it sideways";
    // Hover has been held since the climb and would keep setting its own throttle, so it is let go
    // before the throttle is lowered.
    HelicopterControls::ControlBools[1] = false;

    Hold(2, 0.6f);
    // Below 0.6 is also below the hover value of 0.6616, so the lift no longer carries the weight
    // and the descent begins.
    EXPECT_LT(HelicopterControls::rotor_Velocity, 0.6f);
    world.StepSeconds(15);
    EXPECT_LT(Height(), 0.5f) << "below the hover throttle it sinks and lands";
    EXPECT_LT(Tilt(), 10) << "on its skids";
    EXPECT_LT(parts.body->Velocity().Magnitude(), 0.5f);
}

TEST_F(HelicopterControlsTest, SelfLevellingStopsBeyondEightyDegrees) {
    struct Case {
        float bank;
        bool levels;
    };
    for (const Case c : {Case{60, true}, Case{85, false}}) {
        SCOPED_TRACE(c.bank);
        HelicopterControls::rotor_Velocity = 0.5f;
        // Without gravity and 50 units up, the body neither falls nor touches the road, so any
        // change of tilt comes from the levelling.
        parts.body->SetUseGravity(false);
        parts.body->SetPosition(Vector3(0, 50, 0));
        parts.body->SetRotation(eng::Quaternion::Euler(0, 30, c.bank));
        // The second case reuses the body from the first, so leftover movement and spin are
        // cleared before its tilt is measured.
        parts.body->SetVelocity(Vector3::Zero());
        parts.body->SetAngularVelocity(Vector3::Zero());
        world.Step(10, 0.02f);
        // After 0.2 seconds the 60 degree bank must be under 59, while the 85 degree bank must
        // still be at least 84.
        EXPECT_EQ(Tilt() < c.bank - 1, c.levels);
    }
}

TEST_F(HelicopterControlsTest, AboveTheCeilingTheLiftDrops) {
    eng::GameObject& ceiling = *world.GetScene().CreateGameObject("HelicopterMax");
    // The box is 2 high and centred at 2, so it spans heights 1 to 3 and reaches the helicopter
    // standing on the road. As a trigger it reports the overlap without pushing the body.
    ceiling.GetTransform().SetPosition(Vector3(0, 2, 0));
    auto* box = ceiling.AddComponent<eng::BoxCollider>();
    box->SetSize(Vector3(20, 2, 20));
    box->SetIsTrigger(true);
    HelicopterControls::rotor_Velocity = 0.9f;
    world.Step(5);
    EXPECT_TRUE(heli->SlowDownRotor);
    EXPECT_FLOAT_EQ(heli->NewRotorVelocity, 0.3f);
    parts.body->SetUseGravity(false);
    // At x = 60 the helicopter is far outside the box, which ends at x = 10, so the overlap ends
    // and the reduced rotor value goes back to the full 0.9.
    parts.body->SetPosition(Vector3(60, 10, 0));
    world.Step(3);
    EXPECT_FALSE(heli->SlowDownRotor);
    EXPECT_FLOAT_EQ(heli->NewRotorVelocity, 0.9f);
}

TEST_F(HelicopterControlsTest, TwoQuickPressesLaunchOnePairAfterTheDelay) {
    // A kinematic body stays put, so the launch points and the aim target do not move while the
    // missiles are timed.
    parts.body->SetIsKinematic(true);
    heli->OnHelicopterFireClick();
    world.Step(6, 0.02f);
    // This press comes at 0.12 seconds. At 0.24 nothing has left yet, and at 0.34 the first press
    // has launched its pair. Had the second press counted, its pair would have left at about 0.42,
    // within the extra second stepped later.
    heli->OnHelicopterFireClick();
    world.Step(6, 0.02f);
    EXPECT_EQ(Count("Missile R(Clone)"), 0) << "the pair leaves after 0.3 seconds";
    world.Step(5, 0.02f);
    EXPECT_EQ(Count("Missile R(Clone)"), 1);
    EXPECT_EQ(Count("Missile L(Clone)"), 1);
    EXPECT_FALSE(heli->CanFireMissile);
    world.StepSeconds(1);
    EXPECT_EQ(Count("Missile R(Clone)"), 1) << "the second press inside the delay was ignored";
    EXPECT_TRUE(heli->CanFireMissile);

    const eng::GameObject* missile = world.GetScene().Find("Missile R(Clone)");
    const Vector3 toTarget = (parts.aimTarget->Position() - parts.missileRight->Position()).Normalized();
    // A dot product above 0.95 means the flight direction is within about 18 degrees of the line
    // from the right launcher to the aim target.
    EXPECT_GT(Vector3::Dot(missile->GetComponent<eng::Rigidbody>()->Velocity().Normalized(), toTarget),
              0.95f);
    // This brings the clock to about 5.84 seconds, past the 5.3 or so at which a missile launched
    // at 0.3 expires. The missile pointer must not be used after this step.
    world.StepSeconds(4.5f);
    EXPECT_EQ(Count("Missile R(Clone)"), 0) << "missiles live 5 seconds";
}

TEST_F(HelicopterControlsTest, TheSkidsTouchingDownPlayTheLandingSound) {
    parts.body->SetPosition(Vector3(0, 1.5f, 0));
    world.StepSeconds(1.5f);
    // The sound is counted as an object in the scene, so it has to be there still when the 1.5
    // seconds are over.
    EXPECT_EQ(Count("Landing Sound"), 1);
    EXPECT_EQ(Count("Crash Sound"), 0) << "the road is no crash";
}

} // namespace
} // namespace game
