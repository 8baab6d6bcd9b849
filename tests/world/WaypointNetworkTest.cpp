// The city's traffic network as the nodes' own linking step finds it.
#include "world/WaypointNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/Waypoint.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>

namespace world {
namespace {

/// Nodes reachable from `start` following the links forwards (or backwards).
std::vector<bool> Reach(const std::vector<std::vector<int>>& links, int start) {
    // A breadth-first walk. A node is marked when it is queued, not when it is taken out, so each
    // node enters the queue at most once and loops in the network still end. The start index must
    // lie inside the list, so the list may not be empty.
    std::vector<bool> seen(links.size(), false);
    std::queue<int> open;
    open.push(start);
    seen[static_cast<size_t>(start)] = true;
    while (!open.empty()) {
        const int at = open.front();
        open.pop();
        for (int next : links[static_cast<size_t>(at)]) {
            if (!seen[static_cast<size_t>(next)]) {
                seen[static_cast<size_t>(next)] = true;
                open.push(next);
            }
        }
    }
    return seen;
}

TEST(WaypointNetworkTest, EveryNodeGoesOnAndEveryNodeCanBeReachedFromEveryOther) {
    game::GameValues::RegisterAll();
    GameLayers::Define();
    const auto& links = WaypointNetwork::Links();
    const auto& nodes = CityPlan::Get().LaneNodes();
    // Links and nodes are parallel lists sharing one index. A mismatch has to stop the test here,
    // because the loops below would read past the shorter list.
    ASSERT_EQ(links.size(), nodes.size());
    for (size_t i = 0; i < links.size(); ++i) {
        ASSERT_FALSE(links[i].empty()) << "dead end at " << eng::Value::Vec3(nodes[i].position).ToString();
        for (int next : links[i]) {
            // A link to itself would pass the dead-end check although a car on it could never
            // leave.
            EXPECT_NE(static_cast<size_t>(next), i);
            EXPECT_LT(eng::Vector3::Distance(nodes[i].position, nodes[static_cast<size_t>(next)].position),
                      100.0f);
        }
    }
    // Turning each link round lets one search answer which nodes can reach node 0. If node 0
    // reaches every node and every node reaches node 0, then any pair is joined by way of it: 7 to
    // 0, then 0 to 12. Two searches thus replace one search for each node.
    std::vector<std::vector<int>> reversed(links.size());
    for (size_t i = 0; i < links.size(); ++i) {
        for (int next : links[i]) {
            reversed[static_cast<size_t>(next)].push_back(static_cast<int>(i));
        }
    }
    const std::vector<bool> forward = Reach(links, 0);
    const std::vector<bool> backward = Reach(reversed, 0);
    for (size_t i = 0; i < links.size(); ++i) {
        EXPECT_TRUE(forward[i] && backward[i])
            << "node " << i << " at " << eng::Value::Vec3(nodes[i].position).ToString();
    }
}

TEST(WaypointNetworkTest, TheSceneGetsTheFoundListsAndMarksTheHillRoad) {
    game::GameValues::RegisterAll();
    GameLayers::Define();
    test::TestWorld world;
    eng::GameObject* parent = nullptr;
    world.Build([&](eng::Scene& scene) { parent = &WaypointNetwork::Build(scene); });
    ASSERT_EQ(parent->Name(), "Waypoints");
    const auto waypoints = parent->GetComponentsInChildren<game::Waypoint>(true);
    // One component per planned lane node; a node lost or built twice changes the count.
    ASSERT_EQ(waypoints.size(), CityPlan::Get().LaneNodes().size());
    int hill = 0;
    for (const game::Waypoint* w : waypoints) {
        EXPECT_EQ(w->GetGameObject().Name(), "Waypoint");
        EXPECT_EQ(w->GetGameObject().Layer(), GameLayers::Waypoints);
        EXPECT_FALSE(w->NextCubes.empty());
        for (const auto& next : w->NextCubes) {
            EXPECT_EQ(next->GetGameObject().Name(), "Waypoint");
            // Linked nodes must hang under this same parent, so no list may point to a node
            // outside the built group.
            EXPECT_EQ(next->GetGameObject().GetTransform().Parent(), &parent->GetTransform());
        }
        // Counts the nodes that carry the Waypoint1 mark; at least 11 are needed to pass.
        hill += w->Waypoint1 ? 1 : 0;
    }
    EXPECT_GT(hill, 10) << "the hill road is driven with wheel physics";
}

} // namespace
} // namespace world
