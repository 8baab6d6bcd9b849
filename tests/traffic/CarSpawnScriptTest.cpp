// The traffic spawner: start-up, the live cap, the spawn-point rules and the mission car.
#include "traffic/CarSpawnScript.h"

#include "engine/platform/Store.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "tests/traffic/TrafficScene.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;
using test_traffic::Street;

/// Where the occluding wall stands, if anywhere.
enum class WallAt { None, Far, NearCamera };

// Sets up a small street where one candidate node may or may not serve as a spawn point, then runs
// the spawner by frames or by direct calls. Results are read from the static TotalCars, the clones
// in the scene and SpawnPoint. Start-up overwrites the static values, so a test that wants its own
// sets them after the first frame, whereas the interval has to be in the store before it. Table
// tests call Build again for each case, which gives them a new scene and spawner.
class CarSpawnScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        // An in-memory store starts empty and leaves no file behind for the next test.
        eng::Store::Instance().Open(":memory:");
        eng::Store::Instance().SetFloat("SpawnTimer", 1.1f);
    }
    // The store is a single shared instance, so it is closed here before the next test opens its
    // own.
    void TearDown() override { eng::Store::Instance().Close(); }

    /// The player at the origin with the camera behind it looking along +z, the two start-up nodes
    /// behind the player (marked, so never spawn points) and one candidate node.
    void Build(const Vector3& candidate, WallAt wall, bool carBesideCandidate = false) {
        world.Build([&](eng::Scene& scene) {
            // Starts afresh, since the nodes and pointers gathered by an earlier Build belong to
            // the previous scene.
            street = Street();
            street.Setup(scene, Vector3(0, 0, 0));
            Waypoint* start1 = street.Node(scene, Vector3(5, 1, -10), true);
            Waypoint* start2 = street.Node(scene, Vector3(-5, 1, -10), true);
            // The two start-up nodes lead to each other and the candidate leads to the first, so a
            // car has somewhere to go from each of them.
            Street::Link(start1, start2);
            Street::Link(start2, start1);
            node = street.Node(scene, candidate);
            Street::Link(node, start1);
            if (wall == WallAt::Far) {
                // The wall follows the candidate's side: a node at z = 30 is hidden by a wall at
                // 20, and one at -30 by a wall at -20. The latter is thus hidden too, and is
                // turned down for lying behind the camera.
                Street::Wall(scene, Vector3(0, 2, candidate.z > 0 ? 20.0f : -20.0f), Vector3(100, 20, 1));
            } else if (wall == WallAt::NearCamera) {
                Street::Wall(scene, Vector3(0, 2, 6), Vector3(100, 20, 1));
            }
            if (carBesideCandidate) {
                scene.CreateGameObject("CarCollider")->AddComponent<eng::BoxCollider>();
                // Two units to the side of the node is close enough for the spot to count as
                // taken.
                scene.Find("CarCollider")->GetTransform().SetPosition(candidate + Vector3(2, 0, 0));
            }
            spawner = scene.CreateGameObject("CarSpawn")->AddComponent<CarSpawnScript>();
            spawner->Car1 = street.Template(1);
            spawner->Car2 = street.Template(2);
            spawner->Car3 = street.Template(3);
            spawner->Car4 = street.Template(4);
            spawner->Car5 = street.Template(5);
            spawner->Car6 = street.Template(6);
            spawner->Car7 = street.Template(7);
            spawner->Waypoints = street.waypoints;
            spawner->Waypoint1 = &start1->GetGameObject();
            spawner->Waypoint2 = &start2->GetGameObject();
            spawner->Buildings = test_traffic::cBuildingMask;
        });
    }

    // Counts spawned cars only: the two start-up cars are named plain \"Car\", and clones already
    // marked for destruction are left out.
    int Clones() const {
        int count = 0;
        for (const auto& object : world.GetScene().Objects()) {
            count += object->Name() == "Car(Clone)" && !object->DestroyRequested() ? 1 : 0;
        }
        return count;
    }

    test::TestWorld world;
    Street street;
    Waypoint* node = nullptr;
    CarSpawnScript* spawner = nullptr;
};

TEST_F(CarSpawnScriptTest, StartUpSetsTheSharedValuesAndPutsTwoCarsOnTheirNodes) {
    Build(Vector3(0, 1, 30), WallAt::Far);
    world.Step();
    // The count reads 9 although only two cars are placed, so it is not a tally of the objects in
    // this scene. Tests below set it or save it after the first frame.
    EXPECT_EQ(CarSpawnScript::TotalCars, 9);
    EXPECT_FLOAT_EQ(CarSpawnScript::SpawnTimerFloat, 1.1f);
    EXPECT_EQ(CarSpawnScript::CameraDistance, 8.0f);
    EXPECT_EQ(CarSpawnScript::Player.Get(), &street.player->GetTransform());
    EXPECT_FALSE(street.waypoints->ActiveSelf());
    // Three nodes are known, the two start-up ones and the candidate, but only the unmarked
    // candidate may be a spawn point.
    EXPECT_EQ(spawner->NewWaypoints.size(), 3u);
    ASSERT_EQ(spawner->SpawnWaypoints.size(), 1u) << "marked nodes are never spawn points";
    EXPECT_EQ(spawner->SpawnWaypoints[0].Get(), node);

    int startCars = 0;
    for (eng::Transform* child : spawner->GetTransform().Children()) {
        const auto* driver = child->GetGameObject().GetComponent<SeekSteer>();
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(child->GetGameObject().Name(), "Car");
        EXPECT_TRUE(driver->SetSpawn);
        EXPECT_EQ(driver->WaypointsObject.Get(), street.waypoints);
        ++startCars;
    }
    EXPECT_EQ(startCars, 2);
}

TEST_F(CarSpawnScriptTest, TheIntervalSetsTheCapOfLiveCars) {
    struct Case {
        float interval;
        int live;
        bool spawns;
    };
    // At 1.1 s a car still comes with 19 live but not with 20. At 2.0 s the limit is 10: 9 live
    // allow one more, while 10 and 15 do not.
    const Case cases[] = {{1.1f, 19, true}, {1.1f, 20, false}, {1.5f, 19, true},
                          {2.0f, 9, true},  {2.0f, 10, false}, {2.0f, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " s with " << c.live << " live");
        // Written before Build because the spawner takes its interval from the store at start-up.
        eng::Store::Instance().SetFloat("SpawnTimer", c.interval);
        Build(Vector3(0, 1, 30), WallAt::Far);
        world.Step();
        // Set after the first frame, since start-up writes its own count.
        CarSpawnScript::TotalCars = c.live;
        // Less than one frame of 1/60 s, so the next step runs the timer out and makes exactly one
        // attempt.
        spawner->SpawnTimer = 0.001f;
        world.Step();
        EXPECT_EQ(CarSpawnScript::TotalCars, c.live + (c.spawns ? 1 : 0));
        EXPECT_EQ(Clones(), c.spawns ? 1 : 0);
        // The timer restarts at the full interval whether or not a car came. The tolerance is far
        // below a frame's 0.017 s, so no frame time has been taken off yet.
        EXPECT_NEAR(spawner->SpawnTimer, c.interval, 1e-4f) << "the next attempt follows after the interval";
        if (c.spawns) {
            EXPECT_EQ(spawner->SpawnPoint.Get(), &node->GetTransform());
        }
    }
}

TEST_F(CarSpawnScriptTest, ASpawnPointIsInRangeAheadHiddenAndFree) {
    struct Case {
        const char* name;
        Vector3 candidate;
        WallAt wall;
        bool carBeside;
        float cameraDistance;
        bool suitable;
    };
    // The first case meets every condition and the next four each fail. The last two share a wall
    // 10 units from the camera: it hides the node when CameraDistance is 8 but not when it is 15,
    // as a wall nearer than that distance does not count.
    const Case cases[] = {
        {"hidden ahead", Vector3(0, 1, 30), WallAt::Far, false, 8.0f, true},
        {"8 units away", Vector3(0, 1, 8), WallAt::Far, false, 8.0f, false},
        {"behind the camera", Vector3(0, 1, -30), WallAt::Far, false, 8.0f, false},
        {"in plain view", Vector3(0, 1, 30), WallAt::None, false, 8.0f, false},
        {"a car stands there", Vector3(0, 1, 30), WallAt::Far, true, 8.0f, false},
        {"wall 10 from the camera on foot", Vector3(0, 1, 30), WallAt::NearCamera, false, 8.0f, true},
        {"wall 10 from the camera in the helicopter", Vector3(0, 1, 30), WallAt::NearCamera, false, 15.0f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.candidate, c.wall, c.carBeside);
        world.Step();
        // Start-up sets this to 8, so the case's value has to come after the first frame.
        CarSpawnScript::CameraDistance = c.cameraDistance;
        EXPECT_EQ(spawner->GetVisibility(*node), c.suitable);
        const int before = CarSpawnScript::TotalCars;
        // A single attempt, so a node in plain view stays unused; the open-street rule tested
        // below needs three.
        spawner->SpawnRandomCar();
        EXPECT_EQ(CarSpawnScript::TotalCars, before + (c.suitable ? 1 : 0));
        EXPECT_EQ(spawner->SpawnPoint.Get() != nullptr, c.suitable);
    }
}

// Out on an open street no building hides any node: after a few attempts that find nothing hidden, a
// car may come in off the screen's sides, never into the picture, behind the camera, out of range or onto
// a car.
TEST_F(CarSpawnScriptTest, WithNothingHiddenACarComesInOffTheScreensSideAfterThreeAttempts) {
    struct Case {
        const char* name;
        Vector3 candidate;
        bool carBeside;
        bool suitable;
    };
    // The player is at the origin and the camera a few units behind it. A node at (25, 5) is
    // therefore about 25 units away and far to the side, while (25, -5) falls just behind the
    // camera and (60, 10) is about 61 units off.
    const Case cases[] = {
        {"off the screen's right, in plain view", Vector3(25, 1, 5), false, true},
        {"off the screen's left, in plain view", Vector3(-25, 1, 5), false, true},
        {"ahead in the picture", Vector3(0, 1, 30), false, false},
        {"beside the camera, a little behind it", Vector3(25, 1, -5), false, false},
        {"off the screen but a car stands there", Vector3(25, 1, 5), true, false},
        {"off the screen beyond the range", Vector3(60, 1, 10), false, false},
        {"off the screen, 8 units away", Vector3(8, 1, -1), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.candidate, WallAt::None, c.carBeside);
        world.Step();
        EXPECT_FALSE(spawner->GetVisibility(*node)) << "no node is hidden behind a building";
        const int before = CarSpawnScript::TotalCars;
        // The single frame above is far shorter than the 1.1 s interval, so the spawner has made
        // no timed attempt and these calls are the first two.
        spawner->SpawnRandomCar();
        spawner->SpawnRandomCar();
        EXPECT_EQ(CarSpawnScript::TotalCars, before) << "the first two attempts find nothing";
        // The third attempt may use a node in plain view, provided it is off the screen, in range
        // and free.
        spawner->SpawnRandomCar();
        EXPECT_EQ(CarSpawnScript::TotalCars, before + (c.suitable ? 1 : 0));
        EXPECT_EQ(spawner->SpawnPoint.Get() != nullptr, c.suitable);
        EXPECT_EQ(Clones(), c.suitable ? 1 : 0);
    }
}

TEST_F(CarSpawnScriptTest, ANode45UnitsAwayPassesTheRangeTestForFourteenOfTwentyLimits) {
    Build(Vector3(0, 1, 45), WallAt::Far);
    world.Step();
    const int draws = 2000;
    int passed = 0;
    // The range limit varies from call to call, so one call proves nothing and the share of passes
    // is measured instead.
    for (int i = 0; i < draws; ++i) {
        passed += spawner->IsVisible1(*node) ? 1 : 0;
    }
    // With 2000 draws at a chance of 0.7 the share typically strays by about 0.01, so a tolerance
    // of 0.04 leaves roughly four times that.
    EXPECT_NEAR(static_cast<double>(passed) / draws, 14.0 / 20.0, 0.04);
    // Only x and z enter: the differences are 3 and 4, which gives 5, while the 57 units of height
    // are ignored.
    EXPECT_FLOAT_EQ(CarSpawnScript::GetDistance(Vector3(3, 50, 0), Vector3(0, -7, 4)), 5.0f)
        << "height does not count";
}

TEST_F(CarSpawnScriptTest, TheMissionCarComesFromItsTemplateOnASuitableNode) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "node found" : "no node");
        // Without the wall the node is in plain view, so the attempt finds no place for the car.
        Build(Vector3(0, 1, 30), found ? WallAt::Far : WallAt::None);
        world.Step();
        // Above the cap of 20 that the 1.1 s interval allows, which shows that the mission car is
        // not held back by it.
        CarSpawnScript::TotalCars = 30;
        CarSpawnScript::SpawnCar5 = true;
        world.Step();
        // The request is cleared even when no node was found, so it is not carried over to later
        // frames.
        EXPECT_FALSE(CarSpawnScript::SpawnCar5);
        EXPECT_EQ(CarSpawnScript::TotalCars, found ? 31 : 30);
        ASSERT_EQ(Clones(), found ? 1 : 0);
        if (found) {
            const SeekSteer* mission = nullptr;
            // The start-up cars have a SeekSteer as well, so the clone's name picks out the
            // mission car.
            for (const SeekSteer* driver : world.GetScene().FindObjectsOfType<SeekSteer>()) {
                if (driver->GetGameObject().Name() == "Car(Clone)") {
                    mission = driver;
                }
            }
            ASSERT_NE(mission, nullptr);
            EXPECT_TRUE(mission->MissionCar);
            EXPECT_EQ(mission->CurrentWaypointNew.Get(), &node->GetTransform());
            EXPECT_EQ(mission->GetTransform().Parent(), &spawner->GetTransform());
        }
    }
}

} // namespace
} // namespace game
