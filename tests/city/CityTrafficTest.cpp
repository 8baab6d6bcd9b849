// A traffic car made from the city's own template on the city's own lane nodes: it finds the road
// under it and drives off along its lane instead of being taken away in its first frame.
#include "tests/city/CityFixture.h"

#include "cameras/CameraOrbit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "game/GUIControls.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"
#include "world/SceneCatalog.h"
#include "world/WaypointNetwork.h"
#include "world/places/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace test {
namespace {

using eng::Vector3;
using world::CityPlan;

class CityTraffic : public CityFixture {};

/// The lane node nearest `spot`.
eng::Transform& NodeNear(eng::GameObject& network, const Vector3& spot) {
    eng::Transform* best = nullptr;
    for (game::Waypoint* node : network.GetComponentsInChildren<game::Waypoint>(true)) {
        eng::Transform& at = node->GetTransform();
        if (best == nullptr ||
            Vector3::Distance(at.Position(), spot) < Vector3::Distance(best->Position(), spot)) {
            best = &at;
        }
    }
    return *best;
}

TEST_F(CityTraffic, ACarOnALaneNodeStaysOnTheRoadAndDrivesDownItsLane) {
    eng::Scene& scene = sWorld->GetScene();
    eng::GameObject& network = world::WaypointNetwork::Build(scene);
    const eng::PrefabRef van = world::TrafficCar::Template(4);
    struct Case {
        const char* name;
        Vector3 spot;
        /// How far it may stray from the line its node faces: at a corner it may turn either way.
        float across;
    };
    const float lane = CityPlan::cLaneOffset;
    const Case cases[] = {
        {"eastbound, mid-block", {0.0f, 0.0f, 50.0f - lane}, 0.2f},
        {"westbound, mid-block", {0.0f, 0.0f, 50.0f + lane}, 0.2f},
        {"northbound, mid-block", {50.0f + lane, 0.0f, 125.0f}, 0.2f},
        {"at a crossing's corner", {50.0f + lane, 0.0f, 50.0f - lane}, 1.0f},
        {"up the hill road",
         {CityPlan::cRoadLines[0] + lane, 0.0f, 0.5f * (CityPlan::cHillFromZ + CityPlan::cHillToZ)},
         0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Transform& node = NodeNear(network, c.spot);
        game::CarSpawnScript::TotalCars = 9;
        eng::GameObject* car = van->Instantiate(scene, node.Position(), node.Rotation());
        auto* driver = car->GetComponent<game::SeekSteer>();
        ASSERT_NE(driver, nullptr);
        driver->WaypointsObject = &network;
        driver->CurrentWaypointNew = &node;
        driver->SetSpawn = true;
        Vector3 lane = node.Forward();
        lane.y = 0.0f;
        lane = lane.Normalized();
        sWorld->Step(60);
        ASSERT_FALSE(car->DestroyRequested()) << "taken away";
        EXPECT_EQ(game::CarSpawnScript::TotalCars, 9);
        const Vector3 at = car->GetTransform().Position();
        float roadY = 0.0f;
        EXPECT_EQ(NameBelow(at + Vector3(0.0f, 0.02f, 0.0f), 5.0f, &roadY), "Roads")
            << "on the road, not under it";
        EXPECT_NEAR(at.y, roadY, 0.15f);
        Vector3 moved = at - node.Position();
        moved.y = 0.0f;
        EXPECT_GT(Vector3::Dot(moved, lane), 0.4f) << "drove down its lane";
        EXPECT_LT((moved - lane * Vector3::Dot(moved, lane)).Magnitude(), c.across) << "kept to its lane";
        eng::Object::Destroy(car);
        sWorld->Step(1);
    }
    eng::Object::Destroy(&network);
    sWorld->Step(1);
}

} // namespace
} // namespace test

namespace test {
namespace {

/// The whole city, its start screen skipped, the player on a sidewalk 25 m short of a crossing.
class TrafficLives : public CityFixture {
protected:
    static void SetUpTestSuite() {
        sWorld = std::make_unique<TestWorld>();
        eng::Store::Instance().SetInt("SetPerformance", 1);
        world::SceneCatalog::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
        eng::GameObject* controller = sWorld->GetScene().FindIncludingInactive("GUIControls");
        controller->GetComponent<game::GUIControls>()->EnableStartscreen = false;
    }
};

/// A car that has turned at a crossing's corner node swings out of its lane and settles back within
/// about this far of the crossing.
constexpr float cTurnSettles = 25.0f;

/// How far `p` lies across the nearest lane, whether it stands in a crossing and whether it is on the
/// stretch just out of one where a turn settles.
float OffLane(const Vector3& p, bool& inCrossing, bool& leavingCrossing) {
    float best = 1e9f;
    bool nearX = false;
    bool nearZ = false;
    bool nearishX = false;
    bool nearishZ = false;
    for (float line : CityPlan::cRoadLines) {
        for (float side : {-CityPlan::cLaneOffset, CityPlan::cLaneOffset}) {
            best = std::min(best, std::min(std::fabs(p.x - line - side), std::fabs(p.z - line - side)));
        }
        nearX = nearX || std::fabs(p.x - line) < CityPlan::cRoadHalfWidth;
        nearZ = nearZ || std::fabs(p.z - line) < CityPlan::cRoadHalfWidth;
        nearishX = nearishX || std::fabs(p.x - line) < CityPlan::cRoadHalfWidth + cTurnSettles;
        nearishZ = nearishZ || std::fabs(p.z - line) < CityPlan::cRoadHalfWidth + cTurnSettles;
    }
    inCrossing = nearX && nearZ;
    leavingCrossing = !inCrossing && nearishX && nearishZ;
    return best;
}

// A minute by a crossing, every frame: each car is made where the camera cannot see it, between the
// crossings every car keeps within half a lane of its lane's middle, out of a turn it never crosses the
// middle of the road, and it never sinks under the road.
TEST_F(TrafficLives, CarsComeOutOfSightKeepToTheirLanesAndStayOnTheRoad) {
    eng::Scene& scene = sWorld->GetScene();
    sWorld->Step(2);
    eng::GameObject* player = scene.Find("Player");
    player->GetComponent<eng::Rigidbody>()->SetPosition(Vector3(57.5f, 0.1f, 125.0f));
    player->GetTransform().SetPosition(Vector3(57.5f, 0.1f, 125.0f));
    game::CameraOrbit::x = 0.0f;
    // The traffic placed at the start stands in the scene from the first frame; what the spawner makes
    // during the minute is what must come out of sight.
    std::set<const eng::GameObject*> seen;
    for (const auto& object : scene.Objects()) {
        if (object->Name() == "Car(Clone)") {
            seen.insert(object.get());
        }
    }
    size_t most = 0;
    float worstAcross = 0.0f;
    float worstLeaving = 0.0f;
    float worstBelow = 0.0f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        sWorld->Step(1);
        const eng::Transform& camera = eng::Camera::Main()->GetTransform();
        size_t live = 0;
        for (const auto& object : scene.Objects()) {
            if (object->Name() != "Car(Clone)" || object->DestroyRequested() ||
                !object->ActiveInHierarchy()) {
                continue;
            }
            ++live;
            const Vector3 at = object->GetTransform().Position();
            if (seen.insert(object.get()).second) {
                const Vector3 roof = at + Vector3(0.0f, 1.5f, 0.0f);
                eng::RaycastHit hit;
                const bool hidden = eng::Physics::Raycast(camera.Position(), roof - camera.Position(), hit,
                                                          Vector3::Distance(roof, camera.Position()),
                                                          1u << world::GameLayers::Building,
                                                          eng::QueryTriggerInteraction::Ignore);
                // Where no building hides a node, a car may come in off the screen's sides.
                const Vector3 onScreen = eng::Camera::Main()->WorldToViewportPoint(at);
                const bool offScreen = onScreen.z <= 0.0f || onScreen.x < 0.0f || onScreen.x > 1.0f;
                EXPECT_TRUE(hidden || offScreen)
                    << "car made in view at " << at.x << ", " << at.z << " frame " << frame;
            }
            bool crossing = false;
            bool leaving = false;
            const float across = OffLane(at, crossing, leaving);
            if (leaving) {
                worstLeaving = std::max(worstLeaving, across);
            } else if (!crossing) {
                worstAcross = std::max(worstAcross, across);
            }
            worstBelow = std::max(worstBelow, CityPlan::RoadHeight(at.x, at.z) - at.y);
        }
        most = std::max(most, live);
        ASSERT_LE(game::CarSpawnScript::TotalCars, game::CarSpawnScript::cLargeCap);
    }
    EXPECT_GE(most, 6u) << "the street fills";
    EXPECT_GT(seen.size(), most + 4) << "cars are taken away and others come";
    EXPECT_LT(worstAcross, 0.5f * 2.5f) << "a car left its lane between the crossings";
    EXPECT_LT(worstLeaving, CityPlan::cLaneOffset) << "a car out of a turn crossed the middle of the road";
    EXPECT_LT(worstBelow, 0.05f) << "a car sank under the road";
}

} // namespace
} // namespace test
