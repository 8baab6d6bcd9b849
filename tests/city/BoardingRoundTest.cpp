// Every vehicle a player can board in the loaded city, boarded from every side: the walk goes round the
// body to the door, the door opens and shuts before the drive starts, and it opens and shuts again on
// the way out.
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPhase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/CarEnterExit.h"
#include "game/GUIControls.h"
#include "missions/CompleteMissions.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarSpawnScript.h"
#include "world/GameLayers.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace test {
namespace {

using eng::GameObject;
using eng::Vector3;
using game::GUIControls;

/// A vehicle of the city as the player comes to it: what the game must have done first (a mission
/// started, a car bought) and the vehicle itself.
struct Vehicle {
    const char* name;
    std::function<GameObject*(eng::Scene&)> prepare;
    bool helicopter = false;
};

void PrintTo(const Vehicle& vehicle, std::ostream* out) {
    *out << vehicle.name;
}

/// Where the player stands when pressing the button, as a compass point round the vehicle.
struct Side {
    const char* name;
    int x;
    int z;
};

void PrintTo(const Side& side, std::ostream* out) {
    *out << side.name;
}

GameObject* Mission(eng::Scene& scene, const char* car, int index, float kind) {
    game::CompleteMissions::CurrentMission = index;
    game::CompleteMissions::CurrentMissionInt = kind;
    game::CompleteMissions::MissionsCompleting = true;
    GameObject* found = scene.FindIncludingInactive(car);
    if (found != nullptr) {
        found->SetActive(true);
    }
    return found;
}

const Vehicle cVehicles[] = {
    {"ParkedCar",
     [](eng::Scene& scene) {
         // The car on the kerb across the street from the start.
         GameObject* best = nullptr;
         for (const auto& object : scene.Objects()) {
             if (object->Name() == "Cars" && object->GetComponent<eng::Rigidbody>() != nullptr &&
                 (best == nullptr || Vector3::Distance(object->GetTransform().Position(), {12, 0, 55}) <
                                         Vector3::Distance(best->GetTransform().Position(), {12, 0, 55}))) {
                 best = object.get();
             }
         }
         return best;
     }},
    {"BoughtGarageCar",
     [](eng::Scene& scene) {
         GameObject* owned = scene.FindIncludingInactive("OwnedCars");
         if (owned == nullptr || owned->GetTransform().ChildCount() == 0) {
             return static_cast<GameObject*>(nullptr);
         }
         GameObject* car = &owned->GetTransform().GetChild(0)->GetGameObject();
         car->SetActive(true);
         return car;
     }},
    {"Mission1Car", [](eng::Scene& scene) { return Mission(scene, "Mission1Car", 0, 1.0f); }},
    {"Buggy", [](eng::Scene& scene) { return Mission(scene, "Buggy", 8, 9.0f); }},
    {"PoliceCar",
     [](eng::Scene& scene) {
         // Mission 6's car, standing in the street by the start.
         auto* spawner = scene.FindIncludingInactive("CarSpawnScript")->GetComponent<game::CarSpawnScript>();
         return spawner->Car5->Instantiate(scene, Vector3(30.0f, 0.3f, 52.0f), {});
     }},
    {"Helicopter",
     [](eng::Scene& scene) {
         game::CompleteMissions::CurrentMission = 7;
         return scene.FindIncludingInactive("Helicopter");
     },
     true},
};

const Side cSides[] = {{"North", 0, 1},  {"NorthEast", 1, 1},   {"East", 1, 0},  {"SouthEast", 1, -1},
                       {"South", 0, -1}, {"SouthWest", -1, -1}, {"West", -1, 0}, {"NorthWest", -1, 1}};

/// The ground plan of the vehicle's body in world axes: its solid boxes, without the sensor ahead of a
/// traffic car and the door spot.
eng::Bounds BodyOf(const GameObject& vehicle) {
    eng::Bounds body;
    bool any = false;
    for (const eng::BoxCollider* box : vehicle.GetComponentsInChildren<eng::BoxCollider>()) {
        const GameObject& part = box->GetGameObject();
        if (box->IsTrigger() || !box->Enabled() || part.Name() == "PlayerCol" ||
            part.Layer() == world::GameLayers::Markers) {
            continue;
        }
        if (!any) {
            body = box->GetBounds();
            any = true;
        } else {
            body.Encapsulate(box->GetBounds());
        }
    }
    return body;
}

/// How far from the body's side the player's zone still reaches along an axis: the car's "EnterArea",
/// or the whole pad for the helicopter.
float Reach(const GameObject& vehicle, const eng::Bounds& body, int axis) {
    const eng::Transform* area = vehicle.GetTransform().Find("EnterArea");
    if (area == nullptr) {
        return 1.5f;
    }
    const eng::Bounds zone = area->GetGameObject().GetComponent<eng::BoxCollider>()->GetBounds();
    return zone.extents[axis] - body.extents[axis];
}

/// The flat distance from `p` to the body's plan (0 inside it).
float OutsideBy(const eng::Bounds& body, const Vector3& p) {
    const float dx = std::max({body.Min().x - p.x, 0.0f, p.x - body.Max().x});
    const float dz = std::max({body.Min().z - p.z, 0.0f, p.z - body.Max().z});
    return eng::Mathf::Sqrt(dx * dx + dz * dz);
}

/// The door's opening angle in degrees, negative when turned the other way.
float DoorAngle(const GameObject& vehicle) {
    const float yaw = vehicle.GetTransform().Find("CarDoor")->LocalEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

class BoardingRound : public ::testing::TestWithParam<std::tuple<Vehicle, Side>> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/boarding-round-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        eng::Store::Instance().Open(mFolder + "/store.db");
        // As after the first-run probe on a device: Play starts the game at once.
        eng::Store::Instance().SetInt("SetPerformance", 1);
        world::SceneCatalog::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
        mWorld.Step(5);
        ASSERT_TRUE(Tap("Play"));
        mWorld.Step(40);
    }

    void TearDown() override {
        eng::SceneManager::UnloadActive();
        eng::Store::Instance().Close();
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    bool Tap(const std::string& element) {
        eng::Vector2 pixel;
        if (!eng::UiSystem::Instance().ElementCentre(element, pixel)) {
            return false;
        }
        eng::Input::InjectTouch(8, eng::TouchPhase::Began, pixel);
        mWorld.Step(1);
        eng::Input::InjectTouch(8, eng::TouchPhase::Ended, pixel);
        mWorld.Step(1);
        return true;
    }

    GUIControls& Controller() const {
        return *mWorld.GetScene().Find("GUIControls")->GetComponent<GUIControls>();
    }

    TestWorld mWorld;
    std::string mFolder;
};

TEST_P(BoardingRound, TheDoorOpensAndShutsBeforeTheDriveAndAgainOnTheWayOut) {
    const auto& [vehicleRow, side] = GetParam();
    eng::Scene& scene = mWorld.GetScene();
    GameObject* vehicle = vehicleRow.prepare(scene);
    ASSERT_NE(vehicle, nullptr);
    mWorld.Step(30);
    GameObject* player = scene.Find("Player");
    ASSERT_NE(player, nullptr);
    const eng::Bounds body = BodyOf(*vehicle);
    // About a metre and a half out, or as far as the enter zone reaches past the nose and tail.
    const float outX = std::min(1.5f, Reach(*vehicle, body, 0) - 0.1f);
    const float outZ = std::min(1.5f, Reach(*vehicle, body, 2) - 0.1f);
    const Vector3 start(side.x == 0  ? body.center.x
                        : side.x > 0 ? body.Max().x + outX
                                     : body.Min().x - outX,
                        body.Min().y + 0.2f,
                        side.z == 0  ? body.center.z
                        : side.z > 0 ? body.Max().z + outZ
                                     : body.Min().z - outZ);
    player->GetTransform().SetPosition(start);
    mWorld.Step(20);
    if (vehicleRow.helicopter && !game::CarEnterExit::HelicopterAreaEntered) {
        ASSERT_TRUE(
            eng::PhysicsWorld::Instance().SimulateTriggerEnter(*player, *scene.Find("HelicopterArea")));
        mWorld.Step(2);
    }
    if (!vehicleRow.helicopter) {
        ASSERT_EQ(GUIControls::CurrentPlayer.Get(), vehicle) << "the enter button is offered from " << start;
    }
    const Vector3 parked = vehicle->GetTransform().Position();
    ASSERT_TRUE(Tap("SwitchCarNewX"));
    ASSERT_TRUE(GUIControls::EnterCar);
    GUIControls& controller = Controller();

    float widest = 0.0f;
    float closest = 10.0f;
    int frames = 2;
    const auto driving = [vehicleRow] {
        return vehicleRow.helicopter ? GUIControls::FlyingHelicopter : GUIControls::VehicleControlling;
    };
    for (; frames < 8 * 60 && !driving(); ++frames) {
        mWorld.Step(1);
        widest = std::max(widest, DoorAngle(*vehicle));
        if (!controller.RotateCarDoor && GUIControls::EnterCar) {
            closest = std::min(closest, OutsideBy(body, player->GetTransform().Position()));
        }
    }
    const float seconds = static_cast<float>(frames) / 60.0f;
    ASSERT_TRUE(driving()) << "not seated 8 s after the press";
    EXPECT_TRUE(controller.StartEnterCarTimer)
        << "the five-second fallback seated the player, after " << seconds << " s";
    EXPECT_GE(widest, vehicleRow.helicopter ? 70.0f : 40.0f) << "the door never opened to its angle";
    EXPECT_NEAR(DoorAngle(*vehicle), 0.0f, 0.5f) << "the drive starts with the door open";
    EXPECT_GT(closest, 0.25f) << "the walk cut through the body";
    EXPECT_LT(Vector3::Distance(vehicle->GetTransform().Position(), parked), 0.1f) << "the walk shoved it";
    mWorld.Step(60);
    EXPECT_NEAR(DoorAngle(*vehicle), 0.0f, 0.5f) << "the door swung open while driving";

    ASSERT_TRUE(Tap("SwitchCarNewX"));
    ASSERT_TRUE(GUIControls::ExitCar);
    widest = 0.0f;
    for (frames = 0; frames < 8 * 60 && GUIControls::ExitCar; ++frames) {
        mWorld.Step(1);
        widest = std::max(widest, DoorAngle(*vehicle));
    }
    EXPECT_FALSE(GUIControls::ExitCar) << "still leaving after 8 s";
    EXPECT_TRUE(GUIControls::PlayerOnly);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_GE(widest, 60.0f) << "the door never opened on the way out";
    EXPECT_NEAR(DoorAngle(*vehicle), 0.0f, 0.5f) << "the door was left open";
}

INSTANTIATE_TEST_SUITE_P(EveryVehicleFromEverySide, BoardingRound,
                         ::testing::Combine(::testing::ValuesIn(cVehicles), ::testing::ValuesIn(cSides)),
                         [](const ::testing::TestParamInfo<std::tuple<Vehicle, Side>>& info) {
                             return std::string(std::get<0>(info.param).name) + "From" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace test
