// The probe-steered car and the course progress tracker.
#include "traffic/AICar.h"
#include "traffic/CurrentWaypoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using eng::Vector3;

// Runs two traffic components in small scenes: a car that steers by five probe distances, and a
// tracker that counts course markers and ranks racers. A test builds its scene through the Build
// callback, steps the world for a set time and then reads the component's public fields; some also
// write probe distances or call a method directly. StandAloneAITest supplies the probe car and
// obstacles, and CourseTest derives from it to lay out markers and racers. Object pointers are
// filled inside Build, so building comes before any access to them.
class StandAloneAITest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// A floating car body with its probe driver and yaw reference, facing +z.
    AICar* ProbeCar(eng::Scene& scene) {
        eng::GameObject* car = scene.CreateGameObject("AI Car");
        car->GetTransform().SetPosition(Vector3(0, 10, 0));
        // Nothing holds the body up, so with gravity on it would drop away from height 10, where
        // the expected target and the walls are.
        car->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
        AICar* driver = car->AddComponent<AICar>();
        // Assigned inside Build, so the reference is in place before the first frame runs.
        driver->RotationCube = &scene.CreateGameObject("RotationCube", &car->GetTransform())->GetTransform();
        return driver;
    }

    // The box is centred on `at`, so a wall 1 thick whose near face should lie at z = 4 has to be
    // placed at z = 4.5.
    static void Box(eng::Scene& scene, const Vector3& at, const Vector3& size) {
        eng::GameObject* box = scene.CreateGameObject("Obstacle");
        box->GetTransform().SetPosition(at);
        box->AddComponent<eng::BoxCollider>()->SetSize(size);
    }

    test::TestWorld world;
};

TEST_F(StandAloneAITest, TheFarthestProbeWinsWithTiesToTheHigherIndex) {
    struct Case {
        std::array<float, 5> distances;
        float index;
    };
    // In the first row 40 stands at 1 and 2, so 2 wins; five equal zeros give the last index, 4; a
    // lone maximum at the front gives 0.
    const Case cases[] = {
        {{20, 40, 40, 10, 5}, 2}, {{0, 0, 0, 0, 0}, 4}, {{9, 1, 2, 3, 4}, 0}, {{1, 2, 3, 7, 7}, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(AICar::MaxDistance(c.distances), c.index);
    }
}

TEST_F(StandAloneAITest, WithEveryProbeMissingTheCarKeepsItsFirstTarget) {
    AICar* car = nullptr;
    world.Build([&](eng::Scene& scene) { car = ProbeCar(scene); });
    world.Step(30, 0.02f);
    // The target is a point 10 units ahead of the start. It stays there through 0.6 seconds of
    // stepping, although the drive has built up by then.
    EXPECT_EQ(car->HitPos, Vector3(0, 10, 10));
    EXPECT_TRUE(car->Accelerate);
    EXPECT_GT(car->Velocity, 0.0f);
}

TEST_F(StandAloneAITest, AWallAheadSharpensTheSteeringAndACloseOneEasesTheDrive) {
    struct Case {
        float face;
        float steer;
        float hold;
        bool easing;
    };
    // A wall 4 away steers by 0.4 and holds 0.5 without easing; at 1.5 away the steer rises to
    // 0.5, the hold falls to 0.15 and easing starts.
    for (const Case c : {Case{4.0f, 0.4f, 0.5f, false}, Case{1.5f, 0.5f, 0.15f, true}}) {
        SCOPED_TRACE(c.face);
        AICar* car = nullptr;
        world.Build([&](eng::Scene& scene) {
            car = ProbeCar(scene);
            Box(scene, Vector3(0, 10, c.face + 0.5f), Vector3(40, 10, 1));
        });
        // Only 0.06 seconds pass, so the car has hardly moved and the front probe still reads the
        // starting gap to within 0.05.
        world.Step(3, 0.02f);
        EXPECT_NEAR(car->Distances[0], c.face, 0.05f);
        EXPECT_EQ(car->Steer, c.steer);
        EXPECT_EQ(car->TargetFloat, c.hold);
        EXPECT_EQ(car->SetVelocity, c.easing);
    }
}

TEST_F(StandAloneAITest, TheDriveBuildsUpFromTheFirstFrameBeforeAnyProbeIsCast) {
    // A wall far ahead: once cast, every probe reads well over the easing distance. The first frame of
    // 1/60 s runs no physics step, so its distances are still the zeros they were made with.
    AICar* car = nullptr;
    world.Build([&](eng::Scene& scene) {
        car = ProbeCar(scene);
        Box(scene, Vector3(0, 10, 30.5f), Vector3(400, 10, 1));
    });
    world.Step();
    // Distances of zero would look like a wall at the bumper, so these checks make sure that
    // unfilled probes neither ease the drive nor turn the car.
    EXPECT_FALSE(car->SetVelocity);
    EXPECT_FALSE(car->SteerCar);
    EXPECT_EQ(car->GetTransform().EulerAngles().y, 0.0f);
    // Together with the first frame this makes 1.5 seconds, hence 500 * 1.5 = 750. The tolerance
    // of 20 is 0.04 seconds of build-up, a little over two frames.
    world.StepSeconds(1.5f - 1.0f / 60.0f);
    EXPECT_GT(car->Distances[0], 2.0f);
    EXPECT_FALSE(car->SetVelocity);
    EXPECT_FALSE(car->ResetVelocity);
    EXPECT_NEAR(car->Velocity, 750.0f, 20.0f) << "500 a second for 1.5 seconds";
}

TEST_F(StandAloneAITest, CloseObstaclesOnBothSidesTurnTheCarRight) {
    AICar* car = nullptr;
    world.Build([&](eng::Scene& scene) { car = ProbeCar(scene); });
    world.Step();
    // The distances are written by hand and SteerVehicle is called with no step in between, so no
    // probe cast can overwrite them. With the limit of 3, both 2.5 readings count as close.
    car->Distances = {30, 2.5f, 2.5f, 30, 30};
    car->SteerVehicle(3.0f);
    EXPECT_TRUE(car->SteerCar);
    EXPECT_EQ(car->SteerDirection, 1);
    // With only index 1 close the direction flips to -1, so the +1 above comes from both sides
    // being close at once.
    car->Distances = {30, 2.5f, 30, 30, 30};
    car->SteerVehicle(3.0f);
    EXPECT_EQ(car->SteerDirection, -1);
    car->Distances = {30, 30, 30, 30, 30};
    car->SteerVehicle(3.0f);
    EXPECT_FALSE(car->SteerCar);
}

// The vectors fill in creation order and Course does not empty them, so call it once per test; a
// second call would append to the first course's pointers.
class CourseTest : public StandAloneAITest {
protected:
    /// Markers A, B and C along +z and `cars` cars, each with a tracker and a box collider. With
    /// `elsewhere`, both go under a "Race" made after other objects named "Waypoints" and "Cars", as in
    /// the city with its street network and the player's parked cars.
    void Course(int cars, bool elsewhere = false) {
        world.Build([&](eng::Scene& scene) {
            eng::Transform* race = nullptr;
            if (elsewhere) {
                // These decoys share the names of the real objects and are made first. A tracker
                // that took this network would count one waypoint instead of three.
                eng::GameObject* network = scene.CreateGameObject("Waypoints");
                scene.CreateGameObject("Waypoint", &network->GetTransform())
                    ->AddComponent<eng::BoxCollider>();
                scene.CreateGameObject("Cars")->AddComponent<eng::BoxCollider>();
                race = &scene.CreateGameObject("Race")->GetTransform();
            }
            eng::GameObject* course = scene.CreateGameObject("Waypoints", race);
            for (int i = 0; i < 3; ++i) {
                eng::GameObject* marker = scene.CreateGameObject("Waypoint", &course->GetTransform());
                marker->GetTransform().SetPosition(Vector3(0, 0, 20.0f * static_cast<float>(i + 1)));
                marker->AddComponent<eng::BoxCollider>();
                markers.push_back(marker);
            }
            eng::GameObject* parent = scene.CreateGameObject("Cars", race);
            for (int i = 0; i < cars; ++i) {
                eng::GameObject* car = scene.CreateGameObject("Racer", &parent->GetTransform());
                car->GetTransform().SetPosition(Vector3(5.0f * static_cast<float>(i), 0, 0));
                car->AddComponent<eng::BoxCollider>();
                trackers.push_back(car->AddComponent<CurrentWaypoint>());
            }
        });
        // One frame lets the trackers fill fields such as TotalWaypoints before a test reads them.
        world.Step();
    }

    // Valid only after Course has run and for markers 0 to 2, as the index is not checked.
    eng::Collider& Touch(int marker) const {
        return *markers[static_cast<size_t>(marker)]->GetComponent<eng::BoxCollider>();
    }

    std::vector<eng::GameObject*> markers;
    std::vector<CurrentWaypoint*> trackers;
};

TEST_F(CourseTest, TheCountAdvancesOnlyOnTheExpectedMarkerAndWrapsAfterTheLast) {
    Course(1);
    CurrentWaypoint* car = trackers[0];
    ASSERT_EQ(car->TotalWaypoints, 3.0f);
    struct Step {
        int touched;
        float count;
        int next;
        bool other;
        int waypoint;
    };
    // Each row starts from the state the row before it left, so their order matters. The count
    // goes 1, 2, 3 and then 0 when the last marker is touched again; at that wrap Waypoint returns
    // to the first marker while NextWaypoint stays 3.
    const Step steps[] = {{0, 1, 1, true, 1}, {1, 2, 2, false, 1}, {2, 3, 3, false, 2}, {2, 0, 3, true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.touched);
        car->OnTriggerEnter(Touch(s.touched));
        EXPECT_EQ(car->CurrentWaypointInt, s.count);
        EXPECT_EQ(car->NextWaypoint, s.next);
        EXPECT_EQ(car->HitOtherWaypoint, s.other);
        EXPECT_EQ(car->Waypoint.Get(), &markers[static_cast<size_t>(s.waypoint)]->GetTransform());
    }
}

TEST_F(CourseTest, ARacerTakesTheCourseAndCarsOfItsOwnRace) {
    Course(2, true);
    for (const CurrentWaypoint* car : trackers) {
        EXPECT_EQ(car->TotalWaypoints, 3.0f);
        EXPECT_EQ(car->Waypoint.Get(), &markers[0]->GetTransform());
        EXPECT_EQ(car->Cars.Get(), car->GetTransform().Parent() != nullptr
                                       ? &car->GetTransform().Parent()->GetGameObject()
                                       : nullptr);
        EXPECT_EQ(car->Vehicles.size(), 2u);
    }
    world.Step();
    // Tied cars would both be second and add up to 4, so a sum of 3 shows two distinct places.
    EXPECT_EQ(trackers[0]->Position + trackers[1]->Position, 3) << "first and second of two";
}

TEST_F(CourseTest, CarsRankByScoreAndTiesShareTheWorsePlace) {
    Course(3);
    world.Step();
    // Car 0 is 20 units from its marker, which gives 50 / 20 = 2.5, and 100 divided by three
    // markers adds 33.33, about 35.83 in all.
    EXPECT_NEAR(trackers[0]->Completion, 50.0f / 20.0f + 100.0f / 3.0f, 1e-3f);
    EXPECT_EQ(trackers[0]->Position, 1) << "the car nearest its marker leads";
    EXPECT_EQ(trackers[2]->Position, 3);

    // Puts car 1 exactly on car 0, so their scores are equal and both take place 2, ahead of car
    // 2.
    trackers[1]->GetTransform().SetPosition(Vector3(0, 0, 0));
    world.Step(2);
    EXPECT_EQ(trackers[0]->Position, 2);
    EXPECT_EQ(trackers[1]->Position, 2);

    // On the marker itself the distance is zero, so 50 / 0 gives infinity, which outranks each
    // finite score.
    trackers[2]->GetTransform().SetPosition(Vector3(0, 0, 20));
    world.Step(2);
    EXPECT_TRUE(std::isinf(trackers[2]->Completion));
    EXPECT_EQ(trackers[2]->Position, 1);
}

} // namespace
} // namespace game
