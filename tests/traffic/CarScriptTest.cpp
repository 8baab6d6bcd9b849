// Car damage: the wreck and its removal, left cars, collisions between traffic cars, the restart delay
// and the engine pitch.
#include "traffic/CarScript.h"
#include "combat/Explosion.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "vehicles/RotateWheels.h"
#include "world/GameLayers.h"
#include "world/models/CarModel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

/// Ground, the player standing at the origin and one traffic car model at `carX` with its scripts; with
/// `withBlast` its fire effect carries the explosion that throws the wreck.
class CarScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world::GameLayers::Define();
        // The count is static and outlives a test, so each test starts from a known 10 and reads
        // one removal as 9.
        CarSpawnScript::TotalCars = 10;
    }

    // Builds the scene and runs one frame, so that the scripts have started when a test touches
    // them. A later call replaces the scene, and with it the pointers kept in the fixture.
    void BuildWith(float carX, bool withBlast = false) {
        world.Build([this, carX, withBlast](eng::Scene& scene) {
            eng::GameObject& ground = *scene.CreateGameObject("Road");
            // The box is 1 high and centred at -0.5, which puts the road's surface at height 0.
            ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            ground.AddComponent<eng::BoxCollider>()->SetSize(Vector3(400, 1, 400));
            player = scene.CreateGameObject("Player");

            parts = world::CarModel::Build(scene, world::CarStyle::Traffic(1));
            parts.root->GetTransform().SetPosition(Vector3(carX, 0.1f, 0));
            auto* controller = parts.root->AddComponent<eng::VehicleController>();
            controller->EngineClip = eng::SoundBank::Get("CarEngine");
            // The controller is there for its engine clip. Both it and SeekSteer below start
            // disabled, so neither drives the car.
            controller->SetEnabled(false);
            steer = parts.root->AddComponent<SeekSteer>();
            steer->SetEnabled(false);
            wheels = parts.root->AddComponent<RotateWheels>();
            if (withBlast) {
                parts.bomb->AddComponent<Explosion>();
            }
            // Added after the controller, SeekSteer and RotateWheels, so these are already on the
            // car when the script starts.
            car = parts.root->AddComponent<CarScript>();
            car->Player = player;
            // A material made just for this car lets the wreck test recognise it by pointer.
            car->ExplosionMaterial = std::make_shared<eng::Material>();
        });
        world.Step();
    }

    // Moves the player along x only, so the distance to a car that has stayed at `carX` is the
    // difference of the two x values.
    void MovePlayer(float x) { player->GetTransform().SetPosition(Vector3(x, 0, 0)); }
    // Looks the car up by name because `car` and `parts` point at destroyed objects once it has
    // been removed.
    bool CarExists() const { return world.GetScene().Find("Car") != nullptr; }

    test::TestWorld world;
    eng::GameObject* player = nullptr;
    world::CarParts parts;
    SeekSteer* steer = nullptr;
    RotateWheels* wheels = nullptr;
    CarScript* car = nullptr;
};

TEST_F(CarScriptTest, StartUpMakesAPositionalEngineSoundFromTheControllersClip) {
    BuildWith(10);
    EXPECT_FLOAT_EQ(car->CarTotals, 100);
    ASSERT_TRUE(car->EngineAudio);
    EXPECT_EQ(car->EngineAudio->Name(), "CarEngineAudio");
    EXPECT_EQ(car->EngineAudio->GetTransform().Parent(), &parts.root->GetTransform());
    auto* source = car->EngineAudio->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), eng::SoundBank::Get("CarEngine"));
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    // The distance, priority and pitch are checked against ranges and a set of three values, so
    // the test holds whichever of them start-up picks.
    EXPECT_GE(source->MaxDistance(), 15);
    EXPECT_LT(source->MaxDistance(), 24);
    EXPECT_GE(source->Priority(), 120);
    EXPECT_LT(source->Priority(), 240);
    EXPECT_TRUE(car->Pitch == 0.5f || car->Pitch == 0.75f || car->Pitch == 0.9f);
    EXPECT_TRUE(car->CalculatePitch);
}

TEST_F(CarScriptTest, AtZeroHealthTheCarBurnsTumblesAndLeavesTraffic) {
    BuildWith(10, true);
    // Kinematic and weightless at first, so the checks below show that the wreck changes both: the
    // explosion frees the body and the blast restores gravity.
    parts.body->SetIsKinematic(true);
    parts.body->SetUseGravity(false);
    // Well below zero rather than at it, so the last check can tell that the value is left as it
    // is.
    car->CarTotals = -200;
    world.Step();
    EXPECT_TRUE(car->DidExplode);
    EXPECT_TRUE(parts.bomb->ActiveSelf());
    for (eng::MeshRenderer* renderer : parts.root->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        EXPECT_EQ(renderer->GetSharedMaterial(), car->ExplosionMaterial);
    }
    EXPECT_FALSE(parts.body->IsKinematic());
    EXPECT_FALSE(steer->Drive);
    EXPECT_FALSE(steer->Enabled());
    EXPECT_FALSE(wheels->Enabled());
    EXPECT_FALSE(parts.root->GetComponent<eng::VehicleController>()->Enabled());
    EXPECT_FLOAT_EQ(parts.body->Drag(), 1);
    EXPECT_EQ(parts.root->Tag(), "AICars");

    // The blast is checked some frames after the car catches fire, since its push and the return
    // of gravity show only in later frames.
    world.Step(3);
    EXPECT_TRUE(parts.body->UseGravity()) << "the blast puts the wreck back under gravity";
    EXPECT_GT(parts.body->Velocity().Magnitude(), 1) << "the blast throws the wreck";
    EXPECT_FLOAT_EQ(car->CarTotals, -200) << "damage is not clamped";
}

TEST_F(CarScriptTest, AWreckGoesOnlyAfterTenSecondsFarFromThePlayer) {
    BuildWith(30);
    // Exactly zero already counts as wrecked.
    car->CarTotals = 0;
    world.StepSeconds(30);
    ASSERT_TRUE(CarExists()) << "30 units away the wreck stays";
    EXPECT_EQ(CarSpawnScript::TotalCars, 10);

    // The car stands near x = 30, so the distance grows from 30 to about 45 units, which is far
    // enough for removal.
    MovePlayer(-15);
    // Checking at 9.5 s and again at 10.5 s brackets the ten seconds, with half a second of slack
    // on each side for frame rounding.
    world.StepSeconds(9.5f);
    EXPECT_TRUE(CarExists());
    world.StepSeconds(1.0f);
    EXPECT_FALSE(CarExists());
    EXPECT_EQ(CarSpawnScript::TotalCars, 9);
}

TEST_F(CarScriptTest, ALeftCarIsRemovedAtTheFirstCheckThePlayerIsFar) {
    struct Case {
        float playerX;
        bool removed;
    };
    // With the car at x = 10, a player at -40 is 50 units away and one at -20 is 30 away; only the
    // first is far enough.
    for (const Case c : {Case{-40, true}, Case{-20, false}}) {
        SCOPED_TRACE(c.playerX);
        // Set again for each case, because the case before may have lowered it to 9.
        CarSpawnScript::TotalCars = 10;
        BuildWith(10);
        // Holds the car at x = 10 so that the distance stays fixed while the time runs.
        parts.body->SetIsKinematic(true);
        MovePlayer(c.playerX);
        car->DroveCar = true;
        world.StepSeconds(9.5f);
        EXPECT_TRUE(CarExists());
        world.StepSeconds(1.0f);
        EXPECT_EQ(CarExists(), !c.removed);
        EXPECT_EQ(CarSpawnScript::TotalCars, c.removed ? 9 : 10);
    }
}

TEST_F(CarScriptTest, TheRestartWaitsInSecondStepsWhileAContactLasts) {
    BuildWith(5);
    // The body is held and the wheels are switched off by hand, so the end of the test can see the
    // restart undo both.
    parts.body->SetIsKinematic(true);
    wheels->SetEnabled(false);
    // Stands in for a contact that lasts until the test clears it.
    steer->InArea[1] = true;
    car->StartDriveTimer = true;
    // Runs out early in the 3 s below, so the script has to deal with an expired timer while the
    // contact still lasts.
    car->DriveTimer = 0.5f;
    world.StepSeconds(3);
    EXPECT_TRUE(car->StartDriveTimer);
    EXPECT_FALSE(steer->CanDrive);
    // A timer that has run out is set again to no more than a second while the contact lasts.
    EXPECT_LE(car->DriveTimer, 1.0f);

    steer->InArea[1] = false;
    // At most one second is left on the timer, so 1.05 s covers it with about three frames to
    // spare.
    world.StepSeconds(1.05f);
    EXPECT_FALSE(car->StartDriveTimer);
    EXPECT_TRUE(steer->CanDrive);
    EXPECT_TRUE(wheels->Enabled());
    EXPECT_FALSE(parts.body->IsKinematic());
}

TEST_F(CarScriptTest, EnginePitchRisesWhileSlowingAndFallsBackAtRest) {
    BuildWith(5);
    // Start-up picks one of three base pitches; fixing it gives the ranges below a known starting
    // point.
    car->Pitch = 0.75f;
    parts.body->SetUseGravity(false);
    parts.body->SetDrag(0.3f);
    // Ten units up with gravity off, the car touches nothing, so drag alone slows it from 20.
    parts.body->SetPosition(Vector3(5, 10, 0));
    parts.body->SetVelocity(Vector3(0, 0, 20));
    auto* source = car->EngineAudio->GetComponent<eng::AudioSource>();
    world.StepSeconds(4);
    EXPECT_TRUE(car->Accelerating);
    EXPECT_GT(source->Pitch(), 1.2f);
    EXPECT_LT(source->Pitch(), 1.35f);

    // Brings the car to rest at once. The pitch comes back to its base of 0.75 over time, which is
    // why six seconds pass before the check.
    parts.body->SetIsKinematic(true);
    parts.body->SetVelocity(Vector3::Zero());
    world.StepSeconds(6);
    EXPECT_FALSE(car->Accelerating);
    EXPECT_NEAR(source->Pitch(), 0.75f, 0.02f);
}

/// Two small traffic cars, the second sliding into the first, with the player at `playerX`.
class CarCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        CarSpawnScript::TotalCars = 10;
    }

    // Makes a car with just the parts a collision needs: a body, a box on a child object and a
    // SeekSteer heading for `node`. The player must exist already, as the script is given the
    // pointer here.
    CarScript* MakeCar(eng::Scene& scene, float z, eng::Transform* node) {
        eng::GameObject& root = *scene.CreateGameObject("Car");
        root.SetTag("AICars");
        root.GetTransform().SetPosition(Vector3(0, 0, z));
        auto* body = root.AddComponent<eng::Rigidbody>();
        // This scene has no ground, so a car with gravity would fall.
        body->SetUseGravity(false);
        eng::GameObject& box = *scene.CreateGameObject("CarCollider", &root.GetTransform());
        box.AddComponent<eng::BoxCollider>()->SetSize(Vector3(2, 1.5f, 4));
        auto* steer = root.AddComponent<SeekSteer>();
        steer->SetEnabled(false);
        // Starts as true so that a car stopped by the collision can be told from one that was
        // never driving.
        steer->CanDrive = true;
        // A contact set in advance, so the last test can see that the surviving car's contacts are
        // cleared.
        steer->InArea[3] = true;
        steer->CurrentWaypointNew = node;
        auto* script = root.AddComponent<CarScript>();
        script->Player = player;
        return script;
    }

    void Build(float playerX, bool sameNode) {
        world.Build([&](eng::Scene& scene) {
            player = scene.CreateGameObject("Player");
            player->GetTransform().SetPosition(Vector3(playerX, 0, 0));
            eng::Transform* nodeA = &scene.CreateGameObject("Waypoint")->GetTransform();
            eng::Transform* nodeB = &scene.CreateGameObject("Waypoint")->GetTransform();
            first = MakeCar(scene, 0, nodeA);
            second = MakeCar(scene, -6, sameNode ? nodeA : nodeB);
        });
        // Lets the scripts start before the second car is set moving.
        world.Step();
        // The centres are 6 apart and each box is 4 long, which leaves a gap of 2. At 8 units per
        // second the cars meet after about a quarter of a second, well within the second that
        // follows.
        second->GetComponent<eng::Rigidbody>()->SetVelocity(Vector3(0, 0, 8));
        world.StepSeconds(1);
    }

    // Counts by name in the scene, since `first` and `second` may point at cars that are gone.
    int CarsLeft() const {
        int count = 0;
        for (const auto& object : world.GetScene().Objects()) {
            count += object->Name() == "Car" ? 1 : 0;
        }
        return count;
    }

    test::TestWorld world;
    eng::GameObject* player = nullptr;
    CarScript* first = nullptr;
    CarScript* second = nullptr;
};

TEST_F(CarCollisionTest, FarFromThePlayerCollidingCarsAreRemovedAtOnce) {
    Build(60, false);
    EXPECT_EQ(CarsLeft(), 0);
    // Both cars take part in the same collision, yet the count falls from 10 to 8 and no further.
    EXPECT_EQ(CarSpawnScript::TotalCars, 8) << "each car's removal lowers the count once";
}

TEST_F(CarCollisionTest, NearThePlayerCollidingCarsStop) {
    Build(40, false);
    // At 40 units both cars stay and at 60 both go, so the limit for instant removal lies between
    // the two.
    ASSERT_EQ(CarsLeft(), 2);
    EXPECT_FALSE(first->GetComponent<SeekSteer>()->CanDrive);
    EXPECT_FALSE(second->GetComponent<SeekSteer>()->CanDrive);
    EXPECT_EQ(CarSpawnScript::TotalCars, 10);
}

TEST_F(CarCollisionTest, OfTwoCarsHeadingForOneNodeOneGoesAndTheOtherDrivesOn) {
    Build(20, true);
    ASSERT_EQ(CarsLeft(), 1);
    EXPECT_EQ(CarSpawnScript::TotalCars, 9);
    // Found by name because the test does not fix which of the two cars is removed.
    const SeekSteer* survivor = world.GetScene().Find("Car")->GetComponent<SeekSteer>();
    for (bool contact : survivor->InArea) {
        EXPECT_FALSE(contact);
    }
}

} // namespace
} // namespace game
