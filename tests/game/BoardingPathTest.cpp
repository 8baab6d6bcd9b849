// The walk to a car's door round its bodywork: the plan of a built car, and walks from all round it.
#include "game/BoardingPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using eng::Vector3;

/// A plan 2 wide and 4 long round the origin (as grown round a car's body).
BoardingPath Plan() {
    // The four edges are given by hand, so the corners a walk can turn at are (-1, -2), (-1, 2),
    // (1, -2) and (1, 2).
    BoardingPath plan;
    plan.minX = -1.0f;
    plan.maxX = 1.0f;
    plan.minZ = -2.0f;
    plan.maxZ = 2.0f;
    return plan;
}

TEST(BoardingPathTest, TheNextPointIsTheTargetWhenClearElseTheCornerOfTheShorterWayRound) {
    struct Case {
        const char* what;
        Vector3 from, to, next;
    };
    // Each row is one call, not a whole walk. In "across, nearer the front" the route by z = 2 is
    // about 1.1 + 2 + 0.9 = 4.1 long and the one by z = -2 about 8.3, so the first corner is (1,
    // 2).
    const Case cases[] = {
        {"along the side", {-1.5f, 0, 2.0f}, {-1.5f, 0, -1.0f}, {-1.5f, 0, -1.0f}},
        {"beside the plan, sliding along its edge", {-1.0f, 0, 3.0f}, {-1.0f, 0, -3.0f}, {-1.0f, 0, -3.0f}},
        {"across, nearer the front", {1.5f, 0, 1.0f}, {-1.5f, 0, 1.2f}, {1.0f, 0, 2.0f}},
        {"across, nearer the back", {1.5f, 0, -1.0f}, {-1.5f, 0, -1.2f}, {1.0f, 0, -2.0f}},
        {"from in front, to the left of the tail", {0.0f, 0, 2.5f}, {-0.5f, 0, -2.5f}, {-1.0f, 0, 2.0f}},
        {"from the front corner, on along the edge", {1.05f, 0, 2.05f}, {-1.5f, 0, 0.0f}, {-1.0f, 0, 2.0f}},
        {"from the back corner, on along the edge", {1.0f, 0, -2.1f}, {-1.5f, 0, 0.0f}, {-1.0f, 0, -2.0f}},
        {"from just inside, as from its edge", {0.9f, 0, 0.0f}, {-1.5f, 0, 0.5f}, {1.0f, 0, 2.0f}},
        {"from deep inside, out first", {0.3f, 0, 1.5f}, {-1.5f, 0, 0.0f}, {0.3f, 0, 2.0f}},
    };
    const BoardingPath plan = Plan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 next = plan.NextPoint(c.from, c.to);
        EXPECT_NEAR(next.x, c.next.x, 1e-4f);
        EXPECT_NEAR(next.z, c.next.z, 1e-4f);
    }
}

TEST(BoardingPathTest, WalksFromAllRoundTheCarReachTheDoorWithoutCrossingTheBody) {
    // Steps of 5 cm towards the next point from points on a ring round the plan: the walk cuts into the plan
    // no deeper than at a corner and arrives after a short detour.
    const BoardingPath plan = Plan();
    // The door lies 0.3 outside the edge at x = -1, so a walk can end there without entering the
    // plan.
    const Vector3 door(-1.3f, 0.0f, 0.4f);
    for (int k = 0; k < 36; ++k) {
        const float a = static_cast<float>(k) * 10.0f * 3.14159265f / 180.0f;
        // The ring is an ellipse with half-axes 2 and 3. The plan's corners fall inside it (1/4 +
        // 4/9 is below 1), so all 36 starts are outside the plan.
        Vector3 at(2.0f * std::cos(a), 0.0f, 3.0f * std::sin(a));
        SCOPED_TRACE(at);
        float walked = 0.0f;
        const float straight = Vector3::Distance(at, door);
        // The step limit ends a walk that circles or gets stuck; the distance check after the loop
        // then fails.
        for (int step = 0; step < 1000 && Vector3::Distance(at, door) > 0.06f; ++step) {
            const Vector3 way = plan.NextPoint(at, door) - at;
            // The step is capped by the distance left, so it does not overshoot the point it is
            // heading for.
            at = at + way.Normalized() * std::min(0.05f, way.Magnitude());
            walked += std::min(0.05f, way.Magnitude());
            // A corner counts as reached from a little way off, and one more step may follow
            // before the direction changes, so both lengths are allowed for.
            const float depth = BoardingPath::cCornerReach + 0.05f;
            ASSERT_FALSE(at.x > plan.minX + depth && at.x < plan.maxX - depth && at.z > plan.minZ + depth &&
                         at.z < plan.maxZ - depth)
                << "inside the plan at " << at;
        }
        EXPECT_LT(Vector3::Distance(at, door), 0.06f);
        // The plan's perimeter is 12, so going half round it costs about 6; the slack of 8 covers
        // that but not a full lap.
        EXPECT_LT(walked, straight + 8.0f);
    }
}

TEST(BoardingPathTest, ThePlanOfABuiltCarWrapsItsBodyButLeavesTheDoorSpotOutside) {
    test::TestWorld world;
    world::GameLayers::Define();
    world::CarParts car;
    world.Build([&car](eng::Scene& scene) {
        car = world::CarModel::Build(scene, world::CarStyle::Parked(0));
        // Moved and turned by a quarter, the car tells a plan in its own frame from one in world
        // axes, which would have width and length swapped.
        car.root->GetTransform().SetPositionAndRotation({20.0f, 0.0f, -5.0f},
                                                        eng::Quaternion::Euler(0, 270, 0));
        car.enterPos->GetGameObject().SetLayer(world::GameLayers::Markers);
    });
    const BoardingPath plan = BoardingPath::Of(car.root->GetTransform(), world::GameLayers::Player);
    const eng::Transform& frame = car.root->GetTransform();
    const Vector3 box = car.bodyBox->Size() * 0.5f;
    // The half size is doubled back to the full width, and the clearance is added once on each
    // side.
    EXPECT_NEAR(plan.maxX - plan.minX, 2.0f * box.x + 2.0f * BoardingPath::cClearance, 0.05f);
    EXPECT_NEAR(plan.maxZ - plan.minZ, 2.0f * box.z + 2.0f * BoardingPath::cClearance, 0.05f);
    const eng::Transform* door = &car.enterPos->GetGameObject().GetTransform();
    // The cast gives both entries one type, which the braced list needs for its element type to be
    // deduced.
    for (const eng::Transform* spot : {static_cast<const eng::Transform*>(car.enterPos1), door}) {
        // The plan is in the car's frame, so world positions are brought into it before the check.
        EXPECT_FALSE(plan.Contains(frame.InverseTransformPoint(spot->Position())))
            << spot->GetGameObject().Name();
    }
}

} // namespace
} // namespace game
