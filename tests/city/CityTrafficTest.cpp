// A traffic car made from the city's own template on the city's own lane nodes: it finds the road
// under it and drives off along its lane instead of being taken away in its first frame.
#include "tests/city/CityFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "world/CityPlan.h"
#include "world/WaypointNetwork.h"
#include "world/places/TrafficCar.h"

#include <cmath>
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
