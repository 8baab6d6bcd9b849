// The city keeps traffic around the player wherever they stand: half a minute at a spot, and there are
// cars about, counted truly by the spawner's live count.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Store.h"
#include "game/GUIControls.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

using eng::Vector3;

/// Traffic cars alive in the scene: the spawner's two first cars and every copy of a template.
int LiveTraffic(const eng::Scene& scene) {
    int live = 0;
    for (const auto& object : scene.Objects()) {
        const std::string& name = object->Name();
        if ((name == "Car" || name == "Car(Clone)") && !object->DestroyRequested() &&
            object->ActiveInHierarchy() && object->GetComponent<game::SeekSteer>() != nullptr) {
            ++live;
        }
    }
    return live;
}

// The player stands half a minute at each spot, the camera as it comes (looking east, as at the start):
// in the park where the game starts, on the mission marker, by the first mission's car looking across the
// park, in front of the gun store, and at four spots in the streets across the city.
TEST(CityPopulated, HalfAMinuteAnywhereFindsTrafficAroundThePlayer) {
    struct Spot {
        const char* name;
        Vector3 at;
    };
    const Spot spots[] = {
        {"in the park where the game starts", {6.0f, 0.1f, 30.0f}},
        {"on the mission marker", {20.0f, 0.2f, 42.5f}},
        {"by the first mission's car, across the park", {-45.0f, 0.1f, -17.0f}},
        {"in front of the gun store, looking down the street", {-100.0f, 0.15f, 59.0f}},
        {"north-east street short of a crossing", {57.5f, 0.1f, 125.0f}},
        {"north-west street", {-200.0f, 0.1f, 150.0f}},
        {"south-west crossing's approach", {-142.5f, 0.1f, -175.0f}},
        {"south-east street", {200.0f, 0.1f, -100.0f}},
        {"on the east ring road, the mountains ahead", {245.0f, 0.1f, 95.0f}},
        {"in the middle of a crossing, looking down the street", {150.0f, 0.1f, -50.0f}},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        TestWorld world;
        eng::Random::InitState(5);
        eng::Store::Instance().SetInt("SetPerformance", 1);
        world::SceneCatalog::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
        eng::Scene& scene = world.GetScene();
        scene.FindIncludingInactive("GUIControls")->GetComponent<game::GUIControls>()->EnableStartscreen =
            false;
        world.Step(2);
        eng::GameObject* player = scene.Find("Player");
        player->GetComponent<eng::Rigidbody>()->SetPosition(spot.at);
        player->GetTransform().SetPosition(spot.at);
        world.StepSeconds(30.0f);
        const int live = LiveTraffic(scene);
        EXPECT_GE(live, 5) << "cars about the player";
        EXPECT_EQ(game::CarSpawnScript::TotalCars, live) << "the spawner counts the cars that live";
    }
}

} // namespace
} // namespace test
