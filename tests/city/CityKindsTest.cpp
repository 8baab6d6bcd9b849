// Each kind of thing in the loaded city is built whole: every instance carries its components and their
// references, and every car the missions ask for can be walked up to and boarded.
#include "tests/city/CityFixture.h"

#include "combat/Bullet.h"
#include "combat/Explosion.h"
#include "combat/GunFire.h"
#include "economy/GarageScript.h"
#include "economy/GunStoreScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Text.h"
#include "game/CarEnterExit.h"
#include "game/GUIControls.h"
#include "missions/CompleteMissions.h"
#include "missions/EnterTextScript.h"
#include "missions/ObjectPickup.h"
#include "traffic/CarScript.h"
#include "traffic/CarSpawnScript.h"
#include "vehicles/CarControls.h"
#include "vehicles/CarScript1.h"
#include "vehicles/JumpScript.h"
#include "vehicles/MoveObject.h"
#include "vehicles/StuntScript.h"
#include "world/GameLayers.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace test {
namespace {

using eng::GameObject;
using eng::Vector3;

/// The whole "FreeRoam 2" scene, loaded once for the suite and left at its first frames.
class CityKinds : public CityFixture {
protected:
    // Hides the fixture's own static set-up, so this suite loads the full scene instead; the
    // tear-down is still the fixture's. The world has to exist before the load and the steps, and
    // everything below reaches the scene through it. All tests of the suite share this one scene,
    // so whatever a test adds it must also take away.
    static void SetUpTestSuite() {
        sWorld = std::make_unique<TestWorld>();
        // The catalogue is registered before the scene is asked for by name; the boarding test
        // further down keeps the same order.
        world::SceneCatalog::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
        sWorld->Step(2);
    }

    static eng::Scene& Scene() { return sWorld->GetScene(); }
    // Finds inactive objects too, since much of what these tests look for may rest switched off
    // until a mission or a purchase needs it.
    static GameObject* Named(const std::string& name) { return Scene().FindIncludingInactive(name); }

    /// Every object of the scene, inactive ones included, whose name is one of `names`.
    static std::vector<GameObject*> AllNamed(std::initializer_list<const char*> names) {
        std::vector<GameObject*> found;
        // The scene is the outer loop, so the result follows the scene's order, not that of
        // `names`. An object that matches nothing is skipped, and an unknown name simply adds
        // nothing, so callers must check how many they got.
        for (const auto& object : Scene().Objects()) {
            for (const char* name : names) {
                if (object->Name() == name) {
                    // Plain pointers: the scene keeps ownership, and they hold only while their
                    // objects live.
                    found.push_back(object.get());
                }
            }
        }
        return found;
    }
};

// Looks at the cars as they stand before anyone boards: the parts must be present, but the
// controller and the hint must still be off. BoardEveryMissionCar checks the other half, that
// boarding switches both on.
TEST_F(CityKinds, EveryCarThePlayerCanDriveHasItsControllerDamageHintAndBrakes) {
    GameObject* player = Named("Player");
    GameObject* hintLabel = Named("EnterText");
    // Checked before the loop because each car's hint is compared with this label's text
    // component.
    ASSERT_NE(hintLabel, nullptr);
    int cars = 0;
    for (GameObject* car : AllNamed({"Cars", "Mission1Car", "Buggy"})) {
        if (car->GetComponent<eng::Rigidbody>() == nullptr) {
            continue; // the race course's group of the same name
        }
        // Many cars share a name, so the trace adds x and z to tell which one failed.
        SCOPED_TRACE(car->Name() + " at " + std::to_string(car->GetTransform().Position().x) + ", " +
                     std::to_string(car->GetTransform().Position().z));
        // Counted after the rigidbody filter, so a mere group named "Cars" does not add to the
        // total checked at the end.
        ++cars;
        const auto* controller = car->GetComponent<eng::VehicleController>();
        ASSERT_NE(controller, nullptr);
        // A parked car with its controller on would already be under control before the player got
        // in.
        EXPECT_FALSE(controller->Enabled());
        EXPECT_NE(controller->EngineClip, nullptr);
        const auto* damage = car->GetComponent<game::CarScript>();
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->Player.Get(), player);
        EXPECT_NE(damage->ExplosionMaterial, nullptr);
        const auto* hint = car->GetComponent<game::EnterTextScript>();
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->Enabled());
        EXPECT_EQ(hint->EnterText.Get(), hintLabel->GetComponent<eng::Text>());
        eng::Transform* bomb = car->GetTransform().Find("Bomb");
        ASSERT_NE(bomb, nullptr);
        EXPECT_NE(bomb->GetGameObject().GetComponent<game::Explosion>(), nullptr);
        for (const char* spot : {"EnterPos", "EnterPos1"}) {
            eng::Transform* at = car->GetTransform().Find(spot);
            ASSERT_NE(at, nullptr) << spot;
            // Both boarding spots must lie on the markers layer. The boarding test puts the player
            // at "EnterPos", so that child's name matters as much as its place.
            EXPECT_EQ(at->GetGameObject().Layer(), world::GameLayers::Markers) << spot;
        }
        const auto wheels = car->GetComponentsInChildren<eng::WheelCollider>(true);
        ASSERT_EQ(wheels.size(), 4u);
        for (const eng::WheelCollider* wheel : wheels) {
            // Strictly more than 1000: a wheel with exactly 1000 fails.
            EXPECT_GT(wheel->BrakeTorque(), 1000.0f);
        }
    }
    // Five in the street, three on show and three bought at the garage, the first mission's car and the
    // buggy (the race course's cars drive themselves).
    EXPECT_EQ(cars, 13);
}

// Works in two passes: a table ties particular points to the very objects they must refer to, then
// a sweep over the whole scene holds each pickup to the common rules, including points the table
// leaves out.
TEST_F(CityKinds, EveryPickupPointHidesTheThingsItStandsFor) {
    GameObject* satchel = Named("Mission5Satchel");
    GameObject* box = Named("Mission7Box");
    // One row of the table. `field` is a function, so a single loop can read a different member of
    // the pickup for each row.
    struct Expected {
        const char* point;
        std::function<GameObject*(const game::ObjectPickup&)> field;
        GameObject* object;
    };
    // The points of missions 5 and 7 have two rows each, one for the prop and one for the point
    // itself, as they refer to both. PickUpPoint1 to PickUpPoint3 have one row each, for their
    // box.
    const std::vector<Expected> table = {
        {"Mission5PickUpPoint", [](const auto& p) { return p.Mission5Bomb.Get(); }, satchel},
        {"Mission5PickUpPoint", [](const auto& p) { return p.Mission5PickUpPoint.Get(); },
         Named("Mission5PickUpPoint")},
        {"Mission7PickUpPoint", [](const auto& p) { return p.Mission7Box.Get(); }, box},
        {"Mission7PickUpPoint", [](const auto& p) { return p.Mission7PickUpPoint.Get(); },
         Named("Mission7PickUpPoint")},
        {"PickUpPoint1", [](const auto& p) { return p.Mission8Box1.Get(); }, Named("Mission8Box1")},
        {"PickUpPoint2", [](const auto& p) { return p.Mission8Box2.Get(); }, Named("Mission8Box2")},
        {"PickUpPoint3", [](const auto& p) { return p.Mission8Box3.Get(); }, Named("Mission8Box3")},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.point);
        // Without this, a missing object and an unset field would both be null and the comparison
        // below would pass.
        ASSERT_NE(e.object, nullptr);
        const auto* pickup = Named(e.point)->GetComponent<game::ObjectPickup>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(e.field(*pickup), e.object);
    }
    // The satchel is a drawn prop, not the bare point where the bomb goes off.
    EXPECT_NE(satchel->GetComponent<eng::Collider>(), nullptr);

    // Every point reports to the missions through its own trigger, and hides a finish point while
    // no mission runs; the finish points, the destination of the police car and the stunt's are for cars.
    int points = 0;
    for (const auto& object : Scene().Objects()) {
        const auto* pickup = object->GetComponent<game::ObjectPickup>();
        if (pickup == nullptr) {
            continue;
        }
        SCOPED_TRACE(object->Name());
        ++points;
        const auto* trigger = object->GetComponent<eng::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        // Fatal, because the next line reads the name through this reference.
        ASSERT_NE(pickup->FinishPoint.Get(), nullptr);
        EXPECT_EQ(pickup->FinishPoint->Name(), "FinishPoint");
        // Told by name, so renaming either point in the scene means changing this line too.
        const bool forCars = object->Name() == "FinishPoint" || object->Name() == "Mission6Pointred";
        eng::Transform* ring = object->GetTransform().Find("EnterTextArea");
        // Checks both ways: the two car points must have the ring, and the others must not. For
        // "PickUpPoint1", `forCars` is false, so finding a ring there fails.
        EXPECT_EQ(ring != nullptr, forCars);
        if (ring != nullptr) {
            EXPECT_TRUE(ring->GetGameObject().CompareTag("ShowEnterText"));
            EXPECT_EQ(ring->GetGameObject().GetComponent<eng::Rigidbody>(), nullptr);
        }
    }
    // Exact, so a pickup point that is lost or doubled shows up here even when each remaining one
    // is sound.
    EXPECT_EQ(points, 10);
}

TEST_F(CityKinds, TheMissionMarkerKnowsEveryPlaceAndLabelTheMissionsUse) {
    GameObject* marker = Named("MissionPoint");
    ASSERT_NE(marker, nullptr);
    const auto* m = marker->GetComponent<game::CompleteMissions>();
    ASSERT_NE(m, nullptr);
    // Plain void pointers let references to objects, texts, materials and cameras share one table.
    // Only null is tested, with the label naming the field on failure. The list is kept by hand: a
    // new field goes unchecked until it gets a row.
    const std::vector<std::pair<const char*, const void*>> references = {
        {"BlowBomb", m->BlowBomb.Get()},
        {"GameText", m->GameText.Get()},
        {"CarMissionsText", m->CarMissionsText.Get()},
        {"TimeLeftText", m->TimeLeftText.Get()},
        {"Arrow", m->Arrow.Get()},
        {"Buildings", m->Buildings.Get()},
        {"MissionPoint", m->MissionPoint.Get()},
        {"FinishPoint", m->FinishPoint.Get()},
        {"GunStoreEnter", m->GunStoreEnter.Get()},
        {"TargetPointred", m->TargetPointred.Get()},
        {"Target1", m->Target1.Get()},
        {"Buggy", m->Buggy.Get()},
        {"Mission4FinishPoint", m->Mission4FinishPoint.Get()},
        {"Mission5Satchel", m->Mission5Satchel.Get()},
        {"Mission5Car", m->Mission5Car.Get()},
        {"Mission5PickUpPoint", m->Mission5PickUpPoint.Get()},
        {"Mission5Bomb", m->Mission5Bomb.Get()},
        {"Mission5Fire", m->Mission5Fire.Get()},
        {"CarBlownMaterial", m->CarBlownMaterial.get()},
        {"House", m->House.Get()},
        {"Mission7FinishPoint", m->Mission7FinishPoint.Get()},
        {"Mission7PickUpPoint", m->Mission7PickUpPoint.Get()},
        {"GarageEnter", m->GarageEnter.Get()},
        {"GarageExit", m->GarageExit.Get()},
        {"BuyCar1", m->BuyCar1.Get()},
        {"BuyCar2", m->BuyCar2.Get()},
        {"BuyCar3", m->BuyCar3.Get()},
        {"Mission7Car", m->Mission7Car.Get()},
        {"Mission8Stunt", m->Mission8Stunt.Get()},
        {"Mission8Pointred", m->Mission8Pointred.Get()},
        {"Mission10", m->Mission10.Get()},
        {"Helicopter", m->Helicopter.Get()},
        {"Mission10PickupPoint1", m->Mission10PickupPoint1.Get()},
        {"Mission10PickUpPoint2", m->Mission10PickUpPoint2.Get()},
        {"Mission10PickUpPoint3", m->Mission10PickUpPoint3.Get()},
        {"Mission10FinishPoint", m->Mission10FinishPoint.Get()},
        {"Camera", m->Camera.Get()},
    };
    for (const auto& [field, object] : references) {
        EXPECT_NE(object, nullptr) << field;
    }
    // Compares order as well as contents.
    EXPECT_EQ(m->MissionInts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The three finish points are each their own mission's, not one shared object.
    EXPECT_NE(m->FinishPoint.Get(), m->Mission7FinishPoint.Get());
    // With the checks on either side, this covers all three pairings. The null checks above would
    // still pass if two fields held the same object.
    EXPECT_NE(m->FinishPoint.Get(), m->Mission4FinishPoint.Get());
    EXPECT_NE(m->Mission7FinishPoint.Get(), m->Mission4FinishPoint.Get());
    // The group that rests during missions holds the five buildings' door zones, and nothing the
    // missions themselves need.
    const eng::Transform& buildings = m->Buildings->GetTransform();
    // Fatal, so the loop below never asks for a child that isn't there.
    ASSERT_EQ(buildings.ChildCount(), 5);
    for (int k = 0; k < 5; ++k) {
        // Order counts: child 0 must be "House 1" and child 4 "House 5".
        EXPECT_EQ(buildings.GetChild(k)->GetGameObject().Name(), "House " + std::to_string(k + 1));
    }
    // Compares addresses, so the mission's house must be a direct child of this very group; one
    // nested deeper would fail.
    EXPECT_EQ(m->House->Parent(), &buildings);
}

TEST_F(CityKinds, EveryZoneAndTestDeviceCarriesItsComponentAndReferences) {
    GameObject* player = Named("Player");
    const auto* garage = Named("GarageEnter")->GetComponent<game::GarageScript>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->Player.Get(), player);
    EXPECT_EQ(garage->GarageCars.Get(), Named("GarageCars"));
    // This field holds a transform, not an object, so it is compared with the address of the named
    // object's transform. The range's targets below are checked the same way.
    EXPECT_EQ(garage->GarageEnterPoint.Get(), &Named("GarageEnterPosition")->GetTransform());
    EXPECT_NE(garage->GarageText.Get(), nullptr);

    const auto* range = Named("GunStore")->GetComponent<game::GunStoreScript>();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Player.Get(), player);
    EXPECT_EQ(range->Target1.Get(), &Named("Target1")->GetTransform());
    EXPECT_EQ(range->Target2.Get(), &Named("Target2")->GetTransform());
    EXPECT_EQ(range->Target3.Get(), &Named("Target3")->GetTransform());
    EXPECT_EQ(range->TargetEnter.Get(), Named("TargetEnter"));
    EXPECT_EQ(range->Collider.Get(), Named("GunStoreCube")->GetComponent<eng::BoxCollider>());
    for (const auto* label : {range->TimeText.Get(), range->ScoreText.Get(), range->LevelText.Get()}) {
        EXPECT_NE(label, nullptr);
    }
    // Five zones share one script type, and here only its presence is checked.
    for (const char* zone : {"StuntsEnter", "Stunt", "+100", "+200", "+300"}) {
        EXPECT_NE(Named(zone)->GetComponent<game::StuntScript>(), nullptr) << zone;
    }

    const auto* axes = Named("CarControls Car")->GetComponent<game::CarControls>();
    ASSERT_NE(axes, nullptr);
    for (const auto* wheel : {axes->FL.Get(), axes->FR.Get(), axes->RL.Get(), axes->RR.Get()}) {
        EXPECT_NE(wheel, nullptr);
    }
    EXPECT_NE(axes->CenterOfMass.Get(), nullptr);
    EXPECT_NE(axes->EngineAudio.Get(), nullptr);
    const auto* keys = Named("CarScript1 Car")->GetComponent<game::CarScript1>();
    ASSERT_NE(keys, nullptr);
    for (const auto* wheel :
         {keys->WheelFL.Get(), keys->WheelFR.Get(), keys->WheelRL.Get(), keys->WheelRR.Get()}) {
        EXPECT_NE(wheel, nullptr);
    }
    EXPECT_NE(keys->COM.Get(), nullptr);
    GameObject* cart = Named("MoveObject Cart");
    EXPECT_NE(cart->GetComponent<game::MoveObject>(), nullptr);
    EXPECT_NE(cart->GetComponent<eng::Rigidbody>(), nullptr);

    const auto* launcher = Named("BulletLauncher")->GetComponent<game::GunFire>();
    ASSERT_NE(launcher, nullptr);
    // The launcher must hang directly under the player, so that it moves and turns with them.
    EXPECT_EQ(launcher->GetGameObject().GetTransform().Parent(), &player->GetTransform());
    EXPECT_NE(launcher->BulletsLocation.Get(), nullptr);
    EXPECT_GT(launcher->BulletSpeed, 10.0f);
    ASSERT_NE(launcher->Bullet, nullptr);
    // The round's components are checked on a real copy made from the launcher's template. It is
    // placed 50 units up and no step runs before it is destroyed, so it never flies or hits
    // anything.
    GameObject* round = launcher->Bullet->Instantiate(Scene(), Vector3(0.0f, 50.0f, 0.0f), {});
    ASSERT_NE(round, nullptr);
    EXPECT_NE(round->GetComponent<eng::Rigidbody>(), nullptr);
    const auto* bullet = round->GetComponent<game::Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_NE(bullet->BulletSound, nullptr);
    // The scene is shared with the suite's other tests, so the copy must not stay behind.
    Scene().Destroy(round);

    const auto* jump = Named("JumpButtonNewX")->GetComponent<game::JumpScript>();
    ASSERT_NE(jump, nullptr);
    EXPECT_NE(jump->JumpButton.Get(), nullptr);
}

/// A car a mission asks for: how to reach it in the loaded city and the flag that says it is driven.
struct DrivenCar {
    // Also becomes the end of the test's name, so it must be unique among the rows and use only
    // letters, digits and underscores.
    const char* name;
    float missionKind;
    // A function, not a pointer, because each case loads its own scene and the car does not exist
    // yet when the rows are set up.
    std::function<GameObject*(eng::Scene&)> find;
    // Points at the flag itself so that its value is read after boarding. Null means the car has
    // no flag to check.
    const bool* flag;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as DrivenCar.
// Failures then show the car's name instead of raw bytes.
void PrintTo(const DrivenCar& car, std::ostream* out) {
    *out << car.name;
}

// Does not use the shared city: boarding moves the player and changes the game's state, so each
// row builds its own world.
class BoardEveryMissionCar : public ::testing::TestWithParam<DrivenCar> {};

// Goes through the player's steps in order: start play, set the mission, stand at the door until
// the car is selected, press the button, then wait until the car is under control. Each wait gives
// the scripts frames to react before the next step relies on them.
TEST_P(BoardEveryMissionCar, WalkingUpToItSelectsItAndTheEnterButtonBoardsIt) {
    const DrivenCar& row = GetParam();
    TestWorld world;
    world::SceneCatalog::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
    world.Step(5);
    auto* controller = world.GetScene().Find("GUIControls")->GetComponent<game::GUIControls>();
    controller->OnPlayButtonClick();
    world.Step(60);
    // The mission is set directly instead of being taken at its marker, and before the car is
    // looked up, so the car wakes with the mission already running.
    game::CompleteMissions::CurrentMissionInt = row.missionKind;
    game::CompleteMissions::MissionsCompleting = true;

    GameObject* car = row.find(world.GetScene());
    ASSERT_NE(car, nullptr);
    // The lookups also return inactive objects, so the car is switched on before the player goes
    // near it.
    car->SetActive(true);
    world.Step(30);
    // The player stands by the driver's door, inside the car's boarding zone.
    GameObject* player = world.GetScene().Find("Player");
    // Read after the 30 steps, once the car has had time to settle, so the player is put where the
    // door is now. The extra 0.3 lifts them slightly above the spot.
    const Vector3 door = car->GetTransform().Find("EnterPos")->Position();
    player->GetTransform().SetPosition(door + Vector3(0.0f, 0.3f, 0.0f));
    world.Step(20);
    // Selection must hold both in the player's script and in the controls' shared state. It is
    // fatal because pressing the button with no car selected would test nothing.
    ASSERT_EQ(player->GetComponent<game::CarEnterExit>()->CurrentPlayer.Get(), car);
    ASSERT_EQ(game::GUIControls::CurrentPlayer.Get(), car);

    controller->OnSwitchCarClick();
    // 420 steps, since boarding takes time to play out and is not finished at the click.
    world.Step(7 * 60);
    EXPECT_TRUE(game::GUIControls::VehicleControlling);
    EXPECT_EQ(game::GUIControls::CurrentPlayer.Get(), car);
    EXPECT_TRUE(car->GetComponent<eng::VehicleController>()->Enabled());
    EXPECT_TRUE(car->GetComponent<game::EnterTextScript>()->Enabled());
    if (row.flag != nullptr) {
        EXPECT_TRUE(*row.flag);
    }
}

// Like the suite's `Named`, but takes the scene, because each row looks in its own world.
GameObject* ByName(eng::Scene& scene, const char* name) {
    return scene.FindIncludingInactive(name);
}

INSTANTIATE_TEST_SUITE_P(
    CityCars, BoardEveryMissionCar,
    ::testing::Values(DrivenCar{"ParkedCar", 5.0f, [](eng::Scene& s) { return ByName(s, "Cars"); }, nullptr},
                      DrivenCar{"Mission1Car", 1.0f, [](eng::Scene& s) { return ByName(s, "Mission1Car"); },
                                &game::GUIControls::DrivingMission1Car},
                      DrivenCar{
                          "BoughtGarageCar", 3.0f,
                          [](eng::Scene& s) {
                              // Takes the first child of the owned cars, so their order in the
                              // scene decides which one is boarded.
                              return &ByName(s, "OwnedCars")->GetTransform().GetChild(0)->GetGameObject();
                          },
                          &game::GUIControls::DrivingMission4Car},
                      DrivenCar{"PoliceCar", 6.0f,
                                [](eng::Scene& s) {
                                    // This car is not looked up but made on the spot from the
                                    // spawner's `Car5`, so it exists only in this row's world. It
                                    // starts 0.3 above zero height and has the test's 30 steps to
                                    // come to rest.
                                    auto* spawner =
                                        ByName(s, "CarSpawnScript")->GetComponent<game::CarSpawnScript>();
                                    return spawner->Car5->Instantiate(s, Vector3(30.0f, 0.3f, 52.0f), {});
                                },
                                &game::GUIControls::DrivingMission6Car},
                      DrivenCar{"Buggy", 9.0f, [](eng::Scene& s) { return ByName(s, "Buggy"); },
                                &game::GUIControls::DrivingMission9Car}),
    [](const ::testing::TestParamInfo<DrivenCar>& info) { return std::string(info.param.name); });

} // namespace
} // namespace test
