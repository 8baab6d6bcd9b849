// Traffic car driving: the speed law, the modes by distance, arrival, far-mode jumps, the road snap,
// contacts and the removal paths.
#include "traffic/SeekSteer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "tests/traffic/TrafficScene.h"
#include "traffic/CarSpawnScript.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;
using test_traffic::Street;

// Builds small streets with real car models, steps the world and checks how the traffic driver
// steers, changes mode, reacts to contacts and is removed. Tests either call Lane or build their
// own scene, let a few frames run so that the driver sets itself up, and then overwrite its public
// fields to force the state under test. The fixture's street and car pointers describe the latest
// build, so a loop over cases refills them in each round. CarSpawnScript::TotalCars is static and
// outlives a build, so tests that count removals set it again for each case.
class SeekSteerTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// A straight lane along +z: nodes every 30 units from z = 0, each linked to the next, the player at
    /// `playerAt` and one car on the first node.
    SeekSteer* Lane(const Vector3& playerAt, int nodes = 4) {
        // Lane runs several times within one test and Node appends to the street's list, so the
        // street starts empty for each build. Otherwise nodes[0] would still be a node of the
        // build before.
        world.Build([&](eng::Scene& scene) {
            street = Street();
            street.Setup(scene, playerAt);
            for (int i = 0; i < nodes; ++i) {
                street.Node(scene, Vector3(0, 1, 30.0f * static_cast<float>(i)));
            }
            // The last node gets no successor. With the default of four nodes the links are 0 to
            // 1, 1 to 2 and 2 to 3, which leaves node 3 as a dead end for the arrival test.
            for (int i = 0; i + 1 < nodes; ++i) {
                Street::Link(street.nodes[static_cast<size_t>(i)], street.nodes[static_cast<size_t>(i + 1)]);
            }
            car = street.CarOn(scene, street.nodes[0]);
        });
        return car;
    }

    static eng::Transform* Child(SeekSteer* driver, const char* name) {
        return driver->GetTransform().Find(name);
    }

    test::TestWorld world;
    Street street;
    SeekSteer* car = nullptr;
};

TEST_F(SeekSteerTest, StartUpPlacesTheCarBelowItsNodeFacingTheNextOne) {
    Lane(Vector3(40, 0, 0));
    world.Step();
    EXPECT_TRUE(car->Drive);
    EXPECT_TRUE(car->CanDrive);
    // The starting speed is drawn at random, so a range can be checked here but no exact value.
    // Tests that need a known speed write the field after start-up.
    EXPECT_GE(car->Speed, 0.5f);
    EXPECT_LE(car->Speed, 0.7f);
    EXPECT_TRUE(SeekSteer::CalculateDistance);
    EXPECT_EQ(car->NextWaypointNew.Get(), &street.nodes[1]->GetTransform());
    // The field CarCollider holds the box of the child "PlayerCol", and the field PlayerCol holds
    // that of the child "CarCollider". The tests below go by the field names, so the sensor that
    // contacts resize sits on the child "PlayerCol".
    EXPECT_EQ(car->CarCollider.Get(),
              Child(car, "PlayerCol")->GetGameObject().GetComponent<eng::BoxCollider>())
        << "the crossed names are kept";
    EXPECT_EQ(car->PlayerCol.Get(),
              Child(car, "CarCollider")->GetGameObject().GetComponent<eng::BoxCollider>());
    EXPECT_EQ(car->RotationCube.Get(), Child(car, "Audio Source"));
    // The player stands 40 units to the side of the lane. A car half a unit up is 40.003 away, so
    // the tolerance easily takes in the height and one frame of travel.
    EXPECT_NEAR(car->Distance, 40.0f, 1.0f);
    EXPECT_EQ(car->Visible, 1);
}

// The move of one frame is the length of the travel vector times the frame time, a third of the
// speed, and the acceleration. A vector 30 long at speed 0.6, acceleration 1 and 1/60 second gives
// 30 / 60 * 0.2 = 0.1 units. The third case has acceleration 0 and must not move at all.
TEST_F(SeekSteerTest, TheCarMovesAtTravelVectorLengthTimesSpeedOverThreeTimesAcceleration) {
    struct Case {
        float speed;
        float acceleration;
    };
    for (const Case c : {Case{0.6f, 1.0f}, Case{0.9f, 0.5f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        Lane(Vector3(40, 0, 10));
        car->MissionCar = true;
        world.StepSeconds(1.2f); // kinematic from the first distance update on
        // Both factors are written after the long run, just before the measured frame, so that
        // neither the random starting speed nor the acceleration reached on the way enters the
        // result.
        car->Speed = c.speed;
        car->Acceleration = c.acceleration;
        const Vector3 before = car->GetTransform().Position();
        const float dt = 1.0f / 60.0f;
        world.Step(1, dt);
        const Vector3 moved = car->GetTransform().Position() - before;
        EXPECT_NEAR(moved.Magnitude(),
                    car->CurrentDirection.Magnitude() * dt * c.speed / 3.0f * c.acceleration, 1e-4f);
    }
}

TEST_F(SeekSteerTest, TheTravelVectorClosesHalfTheFrameTimeOfTheGapEachFrame) {
    Lane(Vector3(40, 0, 10));
    car->MissionCar = true;
    world.Step(5);
    // This frame is twice as long as the default one, which shows that the share of the gap
    // follows the frame time. Half of 1/30 closes 1/60 of the gap: with a target x of 0, an x of
    // 10 falls to about 9.83.
    const float dt = 1.0f / 30.0f;
    car->CurrentDirection = Vector3(10, 0, 0);
    world.Step(1, dt);
    const Vector3 expected = Vector3::Lerp(Vector3(10, 0, 0), car->TargetDirection, 0.5f * dt);
    EXPECT_NEAR((car->CurrentDirection - expected).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(SeekSteerTest, ModesFollowTheDistanceToThePlayer) {
    struct Case {
        float distance;
        bool wheelPhysics;
        bool kinematic;
        bool bodyOn;
        bool bodyTrigger;
        bool sensorOn;
        bool enterOn;
        bool wheelBoxOn;
        bool wheelsOn;
        int visible;
    };
    // The distances 10, 50 and 150 stand for the near, middle and far modes. The two rows at 50
    // differ only in the kinematic column and the two at 10 only in the wheel box column, which is
    // the whole effect of wheel physics there. At 150 the body box is switched off and made a
    // trigger as well, while the wheel colliders stay on in all rows.
    const Case cases[] = {
        {10, false, false, true, false, true, true, true, true, 1},
        {50, false, true, true, false, true, false, false, true, 1},
        {150, false, true, false, true, false, false, false, true, 0},
        {50, true, false, true, false, true, false, false, true, 1},
        {10, true, false, true, false, true, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.wheelPhysics ? " wheel physics" : " normal"));
        Lane(Vector3(c.distance, 1, 0));
        car->MissionCar = true;
        world.Step();
        // Start-up has run by now. Stopping the drive and pinning the car near the origin keeps
        // the distance at the value of the row, for instance 10.01 for a player 10 units away and
        // half a unit higher.
        car->Drive = false;
        car->UpWaypoint = c.wheelPhysics;
        car->GetTransform().SetPosition(Vector3(0, 0.5f, 0));
        // The mode changes with the periodic distance update, not in the frame in which the fields
        // are written, so the wait has to be long enough for one to happen.
        world.StepSeconds(1.1f);
        eng::Rigidbody* body = car->GetComponent<eng::Rigidbody>();
        EXPECT_EQ(body->IsKinematic(), c.kinematic);
        EXPECT_EQ(body->UseGravity(), !c.kinematic);
        EXPECT_EQ(car->RigidInt, c.kinematic ? 1 : 0);
        EXPECT_EQ(car->PlayerCol->Enabled(), c.bodyOn);
        EXPECT_EQ(car->PlayerCol->IsTrigger(), c.bodyTrigger);
        EXPECT_EQ(car->CarCollider->Enabled(), c.sensorOn);
        EXPECT_EQ(car->EnterArea->Enabled(), c.enterOn);
        EXPECT_EQ(car->EnterPos->Enabled(), c.enterOn);
        EXPECT_EQ(car->WheelColliders->Enabled(), c.wheelBoxOn);
        EXPECT_EQ(Child(car, "Wheel Colliders")
                      ->GetChild(0)
                      ->GetGameObject()
                      .GetComponent<eng::WheelCollider>()
                      ->Enabled(),
                  c.wheelsOn);
        EXPECT_EQ(car->Visible, c.visible);
        EXPECT_EQ(body->DetectCollisions(), c.visible == 1);
        EXPECT_EQ(car->SetCarPos, c.distance > 100.0f);
    }
}

TEST_F(SeekSteerTest, OnArrivalTheCarTakesItsNextNodeAndDrawsAmongTheSuccessors) {
    Lane(Vector3(40, 0, 10));
    car->MissionCar = true;
    world.StepSeconds(12.0f);
    // The speed is random, so the node reached after 12 seconds is looked up in the street instead
    // of being fixed in advance.
    Waypoint* reached = nullptr;
    for (Waypoint* node : street.nodes) {
        if (car->CurrentWaypointNew.Get() == &node->GetTransform()) {
            reached = node;
        }
    }
    ASSERT_NE(reached, nullptr);
    EXPECT_NE(reached, street.nodes[0]) << "the car rolled on to a later node";
    EXPECT_GT(car->GetTransform().Position().z, 20.0f);
    EXPECT_EQ(car->WaypointsList, &reached->NextCubes) << "the node's own list, not a copy";

    // A fork: each successor is taken about half of the time, a way back included.
    Waypoint* fork = street.nodes[1];
    Street::Link(fork, street.nodes[0]);
    // Node 1 now leads to node 2 and back to node 0. The car is put on it by hand, so the draw has
    // to use the successors of this node, whichever node the car had reached on its own.
    car->CurrentWaypointNew = &fork->GetTransform();
    int back = 0;
    // With two equal choices, 400 draws give 200 ways back on average with a standard deviation of
    // 10. The margin of 50 is five deviations, so a fair draw practically never fails, while a
    // draw that favours one side clearly does.
    const int draws = 400;
    for (int i = 0; i < draws; ++i) {
        car->GetNextWaypoint();
        back += car->NextWaypointNew.Get() == &street.nodes[0]->GetTransform() ? 1 : 0;
    }
    EXPECT_GT(back, draws / 2 - 50);
    EXPECT_LT(back, draws / 2 + 50);

    // A dead end keeps the car's next node.
    Waypoint* end = street.nodes.back();
    car->CurrentWaypointNew = &end->GetTransform();
    // The next node is preset to a known value, so that a draw from the empty list which cleared
    // or replaced it would show.
    car->NextWaypointNew = &end->GetTransform();
    car->GetNextWaypoint();
    EXPECT_EQ(car->NextWaypointNew.Get(), &end->GetTransform());
}

TEST_F(SeekSteerTest, AFarCarIsHiddenAndJumpsToItsNodeEveryThreeToEightSeconds) {
    Lane(Vector3(150, 0, 0));
    car->MissionCar = true;
    world.StepSeconds(1.2f);
    ASSERT_TRUE(car->SetCarPos);
    ASSERT_EQ(car->Visible, 0);
    for (const auto& renderer : car->GetGameObject().GetComponentsInChildren<eng::MeshRenderer>()) {
        EXPECT_FALSE(renderer->Enabled());
    }
    // The car is moved off its node by hand, so that both standing still and the later jump can be
    // told from its position.
    car->GetTransform().SetPosition(Vector3(3, 0, 3));
    // The timer is forced to half a second, which puts the jump between the two waits: 0.4 seconds
    // is too early, and 0.6 seconds in total is past it.
    car->CarPosTimer = 0.5f;
    world.StepSeconds(0.4f);
    EXPECT_EQ(car->GetTransform().Position(), Vector3(3, 0, 3)) << "a far car is not steered";
    world.StepSeconds(0.2f);
    const Vector3 node = car->CurrentWaypointNew->Position();
    EXPECT_NEAR((car->GetTransform().Position() - (node - Vector3(0, 0.5f, 0))).Magnitude(), 0.0f, 1e-4f);
    // The jump sets the timer anew to between 3 and 8 seconds. Up to 0.1 seconds of the second
    // wait can run after it, so the lowest value to accept is 2.9.
    EXPECT_GE(car->CarPosTimer, 2.9f);
    EXPECT_LE(car->CarPosTimer, 8.0f);
    const eng::Transform* jumpedTo = car->CurrentWaypointNew.Get();
    world.StepSeconds(0.6f);
    EXPECT_NE(car->CurrentWaypointNew.Get(), jumpedTo) << "it counts as arrived and heads on";
}

TEST_F(SeekSteerTest, AFarCarComingNearIsShownOnlyOnceThePlayerCannotSeeIt) {
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "seen" : "hidden");
        Lane(Vector3(150, 0, 0));
        car->MissionCar = true;
        world.StepSeconds(1.2f);
        ASSERT_EQ(car->Visible, 0);
        // The car stays where it is, so the change from far to near comes from moving the player
        // alone.
        car->Drive = false;
        street.player->GetTransform().SetPosition(Vector3(50, 0, 0));
        street.camera->GetTransform().SetPosition(Vector3(46, 2, 0));
        // A wall here stands for a clear view, not for a blocked one. Its near face is at x =
        // 46.5, half a unit past the camera at 46, so the ray ends next to the camera. The player
        // and the camera have no collider of their own, so without the wall nothing there stops
        // the ray.
        if (seen) {
            // Whatever the ray from the car meets first lies by the camera.
            Street::Wall(world.GetScene(), Vector3(47, 2, 0), Vector3(1, 10, 10));
        }
        world.StepSeconds(1.2f);
        // A car in view stays hidden with its collisions off, and CanShowCar records that it still
        // waits to be shown. Once it is shown, the flag is clear and collisions are back.
        EXPECT_EQ(car->Visible, seen ? 0 : 1);
        EXPECT_EQ(car->CanShowCar, seen);
        EXPECT_EQ(car->GetComponent<eng::Rigidbody>()->DetectCollisions(), !seen);
    }
}

TEST_F(SeekSteerTest, TheRoadSnapLiftsOntoRoadsAndRemovesCarsOverAnythingElse) {
    struct Case {
        const char* below;
        bool removed;
        float height;
    };
    // The ground box is centred at -1.5 and one unit thick, so its top is at -1, the height
    // expected over "Roads". With nothing below, the car keeps its starting height, the node's 1
    // less 0.5.
    for (const Case c :
         {Case{"Roads", false, -1.0f}, Case{"Pavement", true, 0.0f}, Case{nullptr, false, 0.5f}}) {
        SCOPED_TRACE(c.below != nullptr ? c.below : "nothing");
        world.Build([&](eng::Scene& scene) {
            street = Street();
            // The street's own road is left out. Its top at height 0 lies above the ground of each
            // case and would be found first.
            street.Setup(scene, Vector3(40, 0, 0), false);
            street.Node(scene, Vector3(0, 1, 0));
            Street::Link(street.nodes[0], street.Node(scene, Vector3(0, 1, 30)));
            if (c.below != nullptr) {
                eng::GameObject* ground = scene.CreateGameObject(c.below);
                ground->GetTransform().SetPosition(Vector3(0, -1.5f, 0));
                ground->AddComponent<eng::BoxCollider>()->SetSize(Vector3(50, 1, 80));
            }
            car = street.CarOn(scene, street.nodes[0]);
            car->MissionCar = true;
            eng::Rigidbody* body = car->GetComponent<eng::Rigidbody>();
            // A kinematic body without gravity does not fall during the three frames, so a change
            // of height comes from the snap.
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
        });
        CarSpawnScript::TotalCars = 5;
        world.Step(3);
        // The car is looked up by name because its pointer must not be used after a removal. The
        // checks that read it run only in the cases where it stays.
        EXPECT_EQ(world.GetScene().Find("Car") == nullptr, c.removed);
        EXPECT_EQ(CarSpawnScript::TotalCars, c.removed ? 4 : 5);
        if (!c.removed) {
            EXPECT_NEAR(car->GetTransform().Position().y, c.height, 1e-3f);
            EXPECT_FALSE(car->SetPosY);
        }
    }
}

TEST_F(SeekSteerTest, ContactsWithThePlayerStopTheCarAndTheirEndRestartsIt) {
    struct Case {
        const char* tag;
        int flag;
    };
    // The tag decides which InArea flag a contact sets. "PlayerCar" and "MissionCar" share flag 2,
    // and flag 3 belongs to contacts between traffic cars, which have their own test below.
    for (const Case c :
         {Case{"PlayerArea", 0}, Case{"Player", 1}, Case{"PlayerCar", 2}, Case{"MissionCar", 2}}) {
        SCOPED_TRACE(c.tag);
        Lane(Vector3(40, 0, 10));
        car->MissionCar = true;
        world.StepSeconds(1.2f);
        // The toucher stands at a height of -50, out of reach of the car, so physics raises no
        // contact of its own and the direct calls decide the order of enter and exit.
        eng::BoxCollider* other = test_traffic::Toucher(world.GetScene(), c.tag);
        car->OnTriggerEnter(*other);
        EXPECT_FALSE(car->CanDrive);
        EXPECT_EQ(car->Acceleration, 0.0f);
        EXPECT_TRUE(car->InArea[static_cast<size_t>(c.flag)]);
        EXPECT_EQ(car->CarCollider->Size(), Vector3(0.5f, 1, 1));
        EXPECT_FALSE(car->GetComponent<RotateWheels>()->Enabled());
        eng::Rigidbody* body = car->GetComponent<eng::Rigidbody>();
        EXPECT_EQ(body->Drag(), 5.0f);
        EXPECT_EQ(body->AngularDrag(), 5.0f);
        const Vector3 standing = car->GetTransform().Position();
        world.Step(10);
        EXPECT_EQ(car->GetTransform().Position(), standing);

        // The flag of the ending contact is still set when the exit tests for a restart.
        CarScript* damage = car->GetComponent<CarScript>();
        car->OnTriggerExit(*other);
        EXPECT_FALSE(car->InArea[static_cast<size_t>(c.flag)]);
        EXPECT_FALSE(damage->StartDriveTimer);
        EXPECT_FALSE(car->CanDrive);
        EXPECT_EQ(car->CarCollider->Size(), Vector3(1, 1, 1));
        world.Step();
        EXPECT_TRUE(damage->StartDriveTimer) << "the standing branch starts the restart delay";
        EXPECT_GE(damage->DriveTimer, 0.5f);
        EXPECT_LE(damage->DriveTimer, 1.0f);
    }
}

TEST_F(SeekSteerTest, AContactEndingWithAllFlagsClearRestartsAtOnce) {
    for (const bool nearPlayer : {false, true}) {
        Lane(Vector3(40, 0, 10));
        car->MissionCar = true;
        world.Step(5);
        CarScript* damage = car->GetComponent<CarScript>();
        damage->CalculatePitch = nearPlayer;
        // The car is stopped by hand and no enter is raised, so no InArea flag is set when the
        // exit looks at them. That is the difference from the test above, where the restart has to
        // wait for the next frame.
        car->CanDrive = false;
        car->Acceleration = 0.0f;
        car->OnTriggerExit(*test_traffic::Toucher(world.GetScene(), "PlayerCar"));
        EXPECT_TRUE(car->CanDrive);
        EXPECT_TRUE(damage->StartDriveTimer);
        EXPECT_GE(damage->DriveTimer, 0.5f);
        EXPECT_LE(damage->DriveTimer, 1.5f);
        EXPECT_EQ(car->CollisionsTimer, 3.0f);
        EXPECT_EQ(car->Accelerate, nearPlayer);
        // Near the player the car starts from acceleration 0 with Accelerate set, so that it
        // builds up. Elsewhere it gets the full acceleration of 1 at once.
        EXPECT_EQ(car->Acceleration, nearPlayer ? 0.0f : 1.0f);
    }
}

TEST_F(SeekSteerTest, OfTwoTrafficCarsMeetingTheSecondDrivesOnThroughTheStandingOne) {
    SeekSteer* first = nullptr;
    world.Build([&](eng::Scene& scene) {
        street.Setup(scene, Vector3(40, 0, 10));
        street.Node(scene, Vector3(0, 1, 0));
        Street::Link(street.nodes[0], street.Node(scene, Vector3(0, 1, 30)));
        first = street.CarOn(scene, street.nodes[0]);
        car = street.CarOn(scene, street.nodes[0]);
        first->MissionCar = true;
        car->MissionCar = true;
        // Stacked on one node the two bodies touch at once; this is about the traffic's own contact rule,
        // so the damage component's collision handling stays out of it.
        for (SeekSteer* steer : {first, car}) {
            if (auto* damage = steer->GetComponent<CarScript>()) {
                damage->SetEnabled(false);
            }
        }
    });
    world.Step(3);
    // The first car is put into the state of one already stopped by another traffic car. The
    // second then finds a standing partner and must not stop too, or both would block each other.
    first->CanDrive = false;
    first->InArea[3] = true;
    eng::Collider* firstBody = first->PlayerCol.Get();
    car->OnTriggerEnter(*firstBody);
    EXPECT_TRUE(car->CanDrive);
    EXPECT_TRUE(car->Accelerate);
    EXPECT_EQ(car->Acceleration, 0.0f);
    EXPECT_TRUE(car->InArea[3]);
    // The sensor of the car that drives on shrinks to nothing.
    EXPECT_EQ(car->CarCollider->Size(), Vector3(0, 0, 0));
    EXPECT_EQ(first->CarCollider->Size(), Vector3(0.5f, 1, 0.5f)) << "the standing car's sensor shrinks";
    EXPECT_FALSE(first->CanDrive);

    // With the player's zone on one of them, neither drives on.
    car->CanDrive = true;
    // Flag 0 is the one a "PlayerArea" contact sets. It outweighs the rule that lets the second
    // car through.
    first->InArea[0] = true;
    car->OnTriggerEnter(*firstBody);
    EXPECT_FALSE(car->CanDrive);
}

TEST_F(SeekSteerTest, TheViewCheckRemovesCarsOutOfTheConeOrOutOfSight) {
    struct Case {
        const char* name;
        Vector3 player;
        Vector3 cameraAt;
        Vector3 lookAt;
        bool wall;
        float removedAt; // seconds after start-up, or a negative value for never
    };
    // The first and last rows both have the camera 4 units in front of the player, facing away
    // from the car, so the distance alone decides: at 50 the car goes after repeated checks, at 10
    // it stays. The blocked car at 90 goes at start-up without waiting for more checks.
    const Case cases[] = {
        {"behind the camera at 50", Vector3(0, 0, 50), Vector3(0, 2, 46), Vector3(0, 2, 100), false, 4.0f},
        {"blocked at 90", Vector3(0, 0, 90), Vector3(0, 2, 94), Vector3(0, 2, 0), true, 0.0f},
        {"ahead at 50", Vector3(0, 0, 50), Vector3(0, 2, 54), Vector3(0, 2, 0), false, -1.0f},
        {"behind the camera at 10", Vector3(0, 0, 10), Vector3(0, 2, 6), Vector3(0, 2, 100), false, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Build([&](eng::Scene& scene) {
            street = Street();
            street.Setup(scene, c.player);
            street.camera->GetTransform().SetPosition(c.cameraAt);
            street.camera->GetTransform().LookAt(c.lookAt);
            street.Node(scene, Vector3(0, 1, 0));
            if (c.wall) {
                Street::Wall(scene, Vector3(0, 2, 40), Vector3(20, 10, 1));
            }
            car = street.CarOn(scene, street.nodes[0]);
        });
        CarSpawnScript::TotalCars = 9;
        int frames = 0;
        // The loop ends in the frame in which the car is gone, or after 600 frames. That is ten
        // seconds, well past the latest expected removal at four, so reaching the limit counts as
        // never.
        while (world.GetScene().Find("Car") != nullptr && frames < 600) {
            world.Step();
            ++frames;
        }
        if (c.removedAt < 0.0f) {
            EXPECT_EQ(frames, 600);
            EXPECT_EQ(CarSpawnScript::TotalCars, 9);
        } else {
            EXPECT_NEAR(static_cast<float>(frames) / 60.0f, c.removedAt, 0.1f);
            EXPECT_EQ(CarSpawnScript::TotalCars, 8);
        }
    }
}

TEST_F(SeekSteerTest, ACarLookedAtAgainBeforeTheThirdCheckKeepsItsPlace) {
    world.Build([&](eng::Scene& scene) {
        street.Setup(scene, Vector3(0, 0, 50));
        street.camera->GetTransform().SetPosition(Vector3(0, 2, 54));
        street.camera->GetTransform().LookAt(Vector3(0, 2, 100));
        street.Node(scene, Vector3(0, 1, 0));
        car = street.CarOn(scene, street.nodes[0]);
    });
    world.Step();
    car->Drive = false;
    world.StepSeconds(3.0f);
    // Two failed checks have been counted, one short of removal. Turning the camera to the car now
    // has to set the count back to 0, not just pause it.
    ASSERT_EQ(car->VisibleInt, 2);
    street.camera->GetTransform().LookAt(Vector3(0, 0, 0));
    world.StepSeconds(2.0f);
    EXPECT_EQ(car->VisibleInt, 0);
    EXPECT_NE(world.GetScene().Find("Car"), nullptr);
}

TEST_F(SeekSteerTest, AStuckCarIsRemovedOnlyWhenThePlayerCannotSeeIt) {
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        world.Build([&](eng::Scene& scene) {
            street = Street();
            street.Setup(scene, Vector3(0, 0, 15));
            street.camera->GetTransform().SetPosition(Vector3(0, 2, 19));
            street.camera->GetTransform().LookAt(Vector3(0, 0, 0));
            if (seen) {
                // As in the test of the car coming near, the wall makes the car count as seen: the
                // ray from the car stops at z = 16.5, 2.5 units from the camera.
                Street::Wall(scene, Vector3(0, 2, 17), Vector3(10, 10, 1));
            }
            street.Node(scene, Vector3(0, 1, 0));
            car = street.CarOn(scene, street.nodes[0]);
        });
        CarSpawnScript::TotalCars = 9;
        world.Step(2);
        // A standing car with a contact flag set runs its countdown down from 3, and 3.2 seconds
        // take it just past the end. For the seen car it begins again, so about 2.8 should be
        // left.
        car->CanDrive = false;
        car->InArea[3] = true;
        car->CollisionsTimer = 3.0f;
        world.StepSeconds(3.2f);
        EXPECT_EQ(world.GetScene().Find("Car") == nullptr, !seen);
        EXPECT_EQ(CarSpawnScript::TotalCars, seen ? 9 : 8);
        if (seen) {
            EXPECT_GT(car->CollisionsTimer, 2.5f) << "the countdown restarts at 3";
        }
    }
}

} // namespace
} // namespace game
