// Pedestrians: spawning on the loops, sleeping far away, walking, falling and being cleared away.
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/CharacterAnimation.h"
#include "traffic/SpawnCharacters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace game {
namespace {

using eng::Vector3;

/// A pedestrian: body with a box and a rigid body, the walk player, and a visible child.
eng::GameObject* MakePedestrian(eng::Scene& scene) {
    // Serves both as the builder behind the spawner's prefab and as a direct call in the tests
    // that need one known walker.
    eng::GameObject& body = *scene.CreateGameObject("Pedestrian");
    body.SetTag("Pedestrian");
    auto* rigid = body.AddComponent<eng::Rigidbody>();
    rigid->SetMass(70.0f);
    // Keeps the body upright while it walks; the knock-over test expects this constraint to be
    // lifted.
    rigid->SetFreezeRotation(true);
    body.AddComponent<eng::BoxCollider>()->SetSize(Vector3(0.5f, 1.8f, 0.5f));
    body.AddComponent<eng::Animation>();
    // The renderer sits on a child, so tests reach the mesh through the walker's Object and not on
    // the body itself.
    scene.CreateGameObject("Body", &body.GetTransform())->AddComponent<eng::MeshRenderer>();
    auto* walker = body.AddComponent<CharacterAnimation>();
    walker->MovingForce = 1.5f;
    return &body;
}

class PedestriansTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// Ground at height 49, the player on it at x = z = 0, and five loops of four points each, 20 apart.
    void BuildLoops(eng::Scene& scene, std::vector<eng::GameObject*>& groups) {
        eng::GameObject& ground = *scene.CreateGameObject("Ground");
        // The centre at 48.6 plus half the box height puts the surface at 49.1, where a box 1.8
        // high and centred at 50 just rests.
        ground.GetTransform().SetPosition(Vector3(0, 48.6f, 0));
        ground.AddComponent<eng::BoxCollider>()->SetSize(Vector3(400, 1, 400));
        player = scene.CreateGameObject("Player");
        player->GetTransform().SetPosition(Vector3(0, 50, 0));
        for (int g = 0; g < 5; ++g) {
            eng::GameObject& group = *scene.CreateGameObject("Loop" + std::to_string(g));
            for (int k = 0; k < 4; ++k) {
                eng::GameObject& point = *scene.CreateGameObject("Point", &group.GetTransform());
                // Loops are spaced along x and their points along z: point 3 of loop 2 lies at
                // (40, 50, 15).
                point.GetTransform().SetPosition(Vector3(20.0f * g, 50.0f, 5.0f * k));
                // Triggers, so that the points do not stand in a walker's way as solid boxes
                // would.
                point.AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
            }
            groups.push_back(&group);
        }
    }

    test::TestWorld world;
    eng::GameObject* player = nullptr;
};

// With four points and the last one excluded as a start, a loop has three stretches and five loops
// have 15. Twenty attempts must therefore hit a taken stretch at least five times.
TEST_F(PedestriansTest, TheSpawnerNeverPutsTwoPedestriansOnOneStretch) {
    SpawnCharacters* spawner = nullptr;
    world.Build([&](eng::Scene& scene) {
        std::vector<eng::GameObject*> groups;
        BuildLoops(scene, groups);
        spawner = scene.CreateGameObject("SpawnCharacters")->AddComponent<SpawnCharacters>();
        spawner->Characters1.push_back(std::make_shared<eng::Prefab>("Walker", &MakePedestrian));
        for (eng::GameObject* group : groups) {
            spawner->WayPoints1.emplace_back(group);
        }
    });
    world.Step(2);
    const auto walkers = spawner->GetGameObject().GetComponentsInChildren<CharacterAnimation>(true);
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(walkers.empty());
    EXPECT_LT(walkers.size(), 20u) << "15 free stretches, so some of the 20 attempts place nobody";
    std::set<std::pair<const eng::GameObject*, int>> stretches;
    for (const CharacterAnimation* walker : walkers) {
        EXPECT_EQ(walker->GetGameObject().Name(), "Walker(Clone)");
        EXPECT_GE(walker->CurrentWaypoint, 1) << "the last point is never a start";
        // A stretch is identified by its loop and the point walked towards. The insert reports
        // false for a pair already in the set, which is how a shared stretch shows up.
        EXPECT_TRUE(stretches.insert({walker->WaypointsObject.Get(), walker->CurrentWaypoint}).second);
    }
}

TEST_F(PedestriansTest, FarPedestriansSleepAndNearOnesCastShadows) {
    CharacterAnimation* walker = nullptr;
    world.Build([&](eng::Scene& scene) {
        std::vector<eng::GameObject*> groups;
        BuildLoops(scene, groups);
        walker = MakePedestrian(scene)->GetComponent<CharacterAnimation>();
        walker->GetGameObject().GetTransform().SetPosition(Vector3(0, 50, 60));
        // Without a moving force the walker stays where each case puts it.
        walker->MovingForce = 0.0f;
    });
    world.Step();
    // Set after the first Step, once the walker has started. Of the cases below, 60 and 70 lie
    // beyond this distance, 14 and 16 within it.
    walker->Distance = 55;
    auto* mesh = walker->Object->GetComponent<eng::MeshRenderer>();
    auto* body = walker->GetComponent<eng::Rigidbody>();
    struct Case {
        float z;
        bool shown, shadows;
    };
    // The order matters: the walker begins asleep, wakes at 14, loses only its shadow at 16 and
    // falls asleep again at 70, so both directions of the change are covered.
    for (const Case c :
         {Case{60, false, false}, Case{14, true, true}, Case{16, true, false}, Case{70, false, false}}) {
        SCOPED_TRACE(c.z);
        walker->GetGameObject().GetTransform().SetPosition(Vector3(0, 50, c.z));
        // Sleep and shadows need not follow the move at once, so 126 frames pass before they are
        // checked.
        world.StepSeconds(2.1f);
        EXPECT_EQ(mesh->Enabled(), c.shown);
        // A sleeping body is kinematic, so forces and gravity no longer move it while its mesh is
        // hidden.
        EXPECT_EQ(body->IsKinematic(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(mesh->CastShadows(), c.shadows);
        }
    }
}

TEST_F(PedestriansTest, WalkersFollowTheirLoopOnlyAtFullGameSpeed) {
    CharacterAnimation* walker = nullptr;
    world.Build([&](eng::Scene& scene) {
        std::vector<eng::GameObject*> groups;
        BuildLoops(scene, groups);
        walker = MakePedestrian(scene)->GetComponent<CharacterAnimation>();
        // Without gravity the body cannot settle vertically, which would upset the exact
        // comparison of positions below.
        walker->GetGameObject().GetComponent<eng::Rigidbody>()->SetUseGravity(false);
        walker->GetGameObject().GetTransform().SetPosition(Vector3(0, 50, 0));
        walker->SetWaypoints = true;
        walker->WaypointsObject = groups[0];
        // The walker stands on point 0 and heads for point 1, five units along z.
        walker->CurrentWaypoint = 1;
        walker->MovingForce = 1.0f;
    });
    world.Step();
    const Vector3 start = walker->GetGameObject().GetTransform().Position();
    // Half speed is enough to count as paused: the walker must not move at all, not merely move
    // more slowly.
    eng::Time::SetTimeScale(0.5f);
    world.Step(30);
    EXPECT_EQ(walker->GetGameObject().GetTransform().Position(), start) << "paused walkers stand still";
    eng::Time::SetTimeScale(1.0f);
    world.Step(10);
    const Vector3 moved = walker->GetGameObject().GetTransform().Position();
    // Ten frames at 1/50 make 0.2 units; the tolerance equals two and a half frames of walking.
    EXPECT_NEAR(moved.z - start.z, 10 * 1.0f / 50.0f, 0.05f) << "MovingForce / 50 per frame towards point 1";
    // These 240 frames cover another 4.8 units, which with the 0.2 before makes up the 5 units to
    // point 1.
    world.StepSeconds(4.0f);
    EXPECT_GE(walker->CurrentWaypoint, 2) << "arriving at a point turns to the next";
}

TEST_F(PedestriansTest, AKnockedOverPedestrianGoesOnceThePlayerIsAwayAtACheck) {
    CharacterAnimation* walker = nullptr;
    world.Build([&](eng::Scene& scene) {
        std::vector<eng::GameObject*> groups;
        BuildLoops(scene, groups);
        walker = MakePedestrian(scene)->GetComponent<CharacterAnimation>();
        walker->GetGameObject().GetTransform().SetPosition(Vector3(0, 50, 10));
    });
    world.Step();
    // A Ref compares equal to nullptr once its object is destroyed, which a raw pointer could not
    // show. The walker pointer itself must not be used after the final wait.
    eng::Ref<eng::GameObject> body = &walker->GetGameObject();
    walker->PedestrianHit = true;
    world.Step();
    EXPECT_TRUE(walker->StartHitTimer);
    EXPECT_EQ(walker->MovingForce, 0.0f);
    // The mask covers all rotation axes, so the result is zero only when each of them is free and
    // the body can topple.
    EXPECT_EQ(walker->GetComponent<eng::Rigidbody>()->Constraints() & eng::FreezeRotation, 0u);
    // Long enough for one check to take place, with the player still only about ten units away.
    world.StepSeconds(5.2f);
    ASSERT_NE(body, nullptr) << "the player is near at the first check";
    // Moving the player does not remove the body by itself; the second wait lets another check
    // come round and find the player far off.
    player->GetTransform().SetPosition(Vector3(0, 50, 100));
    world.StepSeconds(5.2f);
    EXPECT_EQ(body, nullptr);
}

/// A solid box standing on the ground; `dynamic` ones have the mass of a person.
struct Obstacle {
    // The middle of the box, so one standing on the ground at height 0 has half its height here:
    // 1.5 for a trunk 3 high.
    Vector3 centre;
    Vector3 size;
    bool dynamic = false;
};

struct DetourCase {
    const char* what;
    std::vector<Obstacle> obstacles;
    bool passes;
};

// The walker goes from z = 0 to z = 12 along x = 0, and the obstacles lie on or near that line.
// Success is read from CurrentWaypoint, which turns from 1 to 0 when the far point is reached.
TEST_F(PedestriansTest, AWalkerStepsRoundWhatStandsOnItsWayAndWaitsWhenBoxedIn) {
    // The car spans x from -2.25 to 2.25, so the walker has to leave its line by more than two
    // units. The dead end is a pocket open towards the start, with walls at both sides and ahead
    // and a person inside, and there the walker is expected not to arrive.
    const std::vector<DetourCase> cases = {
        {"nothing", {}, true},
        {"a tree trunk", {{{0.0f, 1.5f, 5.0f}, {0.5f, 3.0f, 0.5f}}}, true},
        {"a trunk a little off the line", {{{0.3f, 1.5f, 5.0f}, {0.5f, 3.0f, 0.5f}}}, true},
        {"a person standing", {{{0.0f, 0.9f, 5.0f}, {0.6f, 1.8f, 0.6f}, true}}, true},
        {"a car across the way", {{{0.0f, 0.75f, 5.0f}, {4.5f, 1.5f, 1.8f}}}, true},
        {"a dead end",
         {{{0.0f, 1.0f, 4.0f}, {3.0f, 2.0f, 0.4f}},
          {{-1.3f, 1.0f, 2.5f}, {0.4f, 2.0f, 3.0f}},
          {{1.3f, 1.0f, 2.5f}, {0.4f, 2.0f, 3.0f}},
          {{-0.0f, 0.9f, 3.0f}, {0.6f, 1.8f, 0.6f}, true}},
         false},
    };
    // Every case loads a new scene, so the walker and the list of bodies are declared inside the
    // loop and never outlive their scene.
    for (const DetourCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterAnimation* walker = nullptr;
        std::vector<eng::Rigidbody*> bodies;
        world.Build([&](eng::Scene& scene) {
            eng::GameObject& ground = *scene.CreateGameObject("Ground");
            ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            ground.AddComponent<eng::BoxCollider>()->SetSize(Vector3(60, 1, 60));
            // Close to the whole route, about 15.6 units from the far point, because walkers far
            // from the player go to sleep.
            scene.CreateGameObject("Player")->GetTransform().SetPosition(Vector3(10, 0, 0));
            eng::GameObject& loop = *scene.CreateGameObject("Loop");
            // With only two points, the one after point 1 is point 0 again.
            for (float z : {0.0f, 12.0f}) {
                eng::GameObject& point = *scene.CreateGameObject("Point", &loop.GetTransform());
                point.GetTransform().SetPosition(Vector3(0, 0, z));
                point.AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
            }
            for (const Obstacle& o : c.obstacles) {
                eng::GameObject& block = *scene.CreateGameObject("Obstacle");
                block.GetTransform().SetPosition(o.centre);
                block.AddComponent<eng::BoxCollider>()->SetSize(o.size);
                if (o.dynamic) {
                    auto* body = block.AddComponent<eng::Rigidbody>();
                    body->SetMass(70.0f);
                    // Stops a bumped person from tipping over, so that a shove shows up as a
                    // change of position.
                    body->SetFreezeRotation(true);
                    bodies.push_back(body);
                }
            }
            walker = MakePedestrian(scene)->GetComponent<CharacterAnimation>();
            // The ground surface is at 0 here and the walker's origin stands on it, so the box is
            // raised by half its 1.8 height to keep it out of the floor.
            walker->GetComponent<eng::BoxCollider>()->SetCenter(Vector3(0, 0.9f, 0));
            walker->SetWaypoints = true;
            walker->WaypointsObject = &loop;
            walker->CurrentWaypoint = 1;
            walker->MovingForce = 1.2f;
        });
        // Taken before the first frame, as the reference for how far each person was pushed.
        std::vector<Vector3> placed;
        for (const eng::Rigidbody* body : bodies) {
            placed.push_back(body->GetGameObject().GetTransform().Position());
        }
        float widest = 0.0f;
        // Ends at arrival or after 1200 frames. At 1.2 / 50 per frame the straight way takes about
        // 500 frames, which leaves some 700 for a detour.
        for (int frame = 0; frame < 20 * 60 && walker->CurrentWaypoint == 1; ++frame) {
            world.Step();
            // The direct line is x = 0, so the size of x is the sideways distance from it.
            widest = std::max(widest, std::fabs(walker->GetGameObject().GetTransform().Position().x));
        }
        EXPECT_EQ(walker->CurrentWaypoint == 0, c.passes) << "at the far point within 20 seconds";
        // Brushing against an obstacle must not count as being knocked over.
        EXPECT_FALSE(walker->StartHitTimer);
        // Passing the car needs about 2.5 units, half its length plus half the walker's width, so
        // the limit leaves about one unit to spare.
        EXPECT_LT(widest, 3.5f) << "the way round hugs the obstacle";
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_LT(Vector3::Distance(bodies[i]->GetGameObject().GetTransform().Position(), placed[i]),
                      0.1f)
                << "a walker does not shove a person out of its way";
        }
    }
}

} // namespace
} // namespace game
