// The waypoint linking step against real marker colliders.
#include "traffic/Waypoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

// Links a waypoint node to the nearest marker in each direction flagged on it, found through the
// markers' colliders. Each test places markers around one node, sets its direction flags and a
// request to link before the first step, and then reads the links from NextCubes. The order of
// that list matters as well as its content.
class WaypointTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// A marker with a small box collider on layer 2.
    static eng::GameObject& Marker(eng::Scene& scene, const std::string& name, Vector3 position) {
        eng::GameObject& marker = *scene.CreateGameObject(name);
        marker.SetLayer(2);
        marker.GetTransform().SetPosition(position);
        marker.AddComponent<eng::BoxCollider>();
        return marker;
    }

    test::TestWorld world;
};

TEST_F(WaypointTest, EachFlaggedDirectionLinksTheNearestMarkerWithin100Units) {
    Waypoint* node = nullptr;
    eng::GameObject* north = nullptr;
    world.Build([&](eng::Scene& scene) {
        node = Marker(scene, "Waypoint", Vector3(0, 0, 0)).AddComponent<Waypoint>();
        node->TurnN = true;
        node->TurnE = true;
        node->TurnW = true;
        node->SetWaypoints = true;
        north = &Marker(scene, "Waypoint", Vector3(0, 0, 50));
        Marker(scene, "Waypoint", Vector3(0, 0, 80));  // behind the northern one
        Marker(scene, "Waypoint", Vector3(150, 0, 0)); // too far east
        Marker(scene, "Sign", Vector3(-20, 0, 0));     // on the layer but not a marker
        Marker(scene, "Waypoint", Vector3(-40, 0, 0)); // hidden behind the sign
    });
    world.Step(3);
    // The total counts the flagged directions, here north, east and west, and not the markers
    // found. Only the northern one leads to a link.
    EXPECT_EQ(node->TotalHits, 3);
    EXPECT_TRUE(node->Draw);
    ASSERT_EQ(node->NextCubes.size(), 1u)
        << "a node never links itself and a marker behind another is hidden";
    EXPECT_EQ(node->NextCubes[0].Get(), &north->GetTransform());

    // The linking is requested a second time by hand. The northern marker is found again but is
    // already in the list, and the request flag is cleared once it has been served.
    node->GetBools();
    node->Set = true;
    world.Step();
    EXPECT_EQ(node->NextCubes.size(), 1u) << "running again adds nothing";
    EXPECT_FALSE(node->Set);
}

TEST_F(WaypointTest, DirectionsFollowTheNodeOnlyWhenAskedAndInTheirOrder) {
    struct Case {
        bool up;
        const char* expected;
    };
    for (const Case c : {Case{false, "north"}, Case{true, "east"}}) {
        SCOPED_TRACE(c.expected);
        Waypoint* node = nullptr;
        world.Build([&](eng::Scene& scene) {
            eng::GameObject& object = Marker(scene, "Waypoint", Vector3(0, 0, 0));
            // A yaw of 90 degrees turns the node's own forward from +z to +x. North then means the
            // marker at z = 30 in world axes, or the one at x = 30 when the direction follows the
            // node.
            object.GetTransform().SetRotation(eng::Quaternion::Euler(0, 90, 0));
            node = object.AddComponent<Waypoint>();
            node->TurnN = true;
            node->UpWaypoint = c.up;
            node->Set = true;
            Marker(scene, "Waypoint", Vector3(0, 0, 30));
            Marker(scene, "Waypoint", Vector3(30, 0, 0));
        });
        world.Step();
        ASSERT_EQ(node->NextCubes.size(), 1u);
        const Vector3 found = node->NextCubes[0]->Position();
        EXPECT_EQ(found, std::string(c.expected) == "north" ? Vector3(0, 0, 30) : Vector3(30, 0, 0));
    }

    Waypoint* node = nullptr;
    world.Build([&](eng::Scene& scene) {
        node = Marker(scene, "Waypoint", Vector3(0, 0, 0)).AddComponent<Waypoint>();
        // The flags are set and the markers created in the order west-north, east, north-east. The
        // expected order differs from that and also from the order by distance, so it can only
        // come from the fixed sequence in which directions are tried.
        node->TurnWN = true;
        node->TurnE = true;
        node->TurnNE = true;
        node->Set = true;
        Marker(scene, "Waypoint", Vector3(-20, 0, 20));
        Marker(scene, "Waypoint", Vector3(20, 0, 0));
        Marker(scene, "Waypoint", Vector3(30, 0, 30));
    });
    world.Step();
    ASSERT_EQ(node->NextCubes.size(), 3u);
    EXPECT_EQ(node->NextCubes[0]->Position(), Vector3(20, 0, 0)) << "east is tried before the diagonals";
    EXPECT_EQ(node->NextCubes[1]->Position(), Vector3(30, 0, 30));
    EXPECT_EQ(node->NextCubes[2]->Position(), Vector3(-20, 0, 20));
}

TEST_F(WaypointTest, ANodeWithoutDirectionsNeverLinks) {
    Waypoint* node = nullptr;
    world.Build([&](eng::Scene& scene) {
        node = Marker(scene, "Waypoint", Vector3(0, 0, 0)).AddComponent<Waypoint>();
        // Both requests are set and a marker stands 10 units away, well within reach, so the
        // missing direction flags are the only reason for the empty list.
        node->SetWaypoints = true;
        node->Set = true;
        Marker(scene, "Waypoint", Vector3(0, 0, 10));
    });
    world.Step(2);
    EXPECT_EQ(node->TotalHits, 0);
    EXPECT_TRUE(node->NextCubes.empty());
}

} // namespace
} // namespace game
