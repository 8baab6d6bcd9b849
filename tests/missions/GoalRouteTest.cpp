#include "missions/GoalRoute.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Vector3;
using game::GoalRoute;

// A small block of one-way lanes: 0 -> 1 -> 2 -> 3 round a square of 10 m, a long detour 0 -> 4 -> 3, and
// node 5 on its own.
const std::vector<Vector3> cNodes = {{0, 0, 0},  {10, 0, 0},  {10, 0, 10},
                                     {0, 0, 10}, {-30, 0, 5}, {50, 0, 50}};
const std::vector<std::vector<int>> cLinks = {{1, 4}, {2}, {3}, {}, {3}, {}};

TEST(GoalRouteTest, TheWayFollowsTheShortestLanesInEitherDirection) {
    struct Case {
        int from;
        int to;
        std::vector<int> way;
    };
    const Case cases[] = {
        {0, 2, {0, 1, 2}},    // with the lanes
        {2, 0, {2, 1, 0}},    // against them: the player walks
        {0, 3, {0, 1, 2, 3}}, // 30 m round the square beats the 2 x 30 m detour
        {4, 1, {4, 0, 1}},    // through the start of the detour
        {3, 3, {3}},          // already there
        {0, 5, {}},           // not connected
        {0, 9, {}},           // no such node
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GoalRoute::ShortestWay(cNodes, cLinks, c.from, c.to), c.way) << c.from << " to " << c.to;
    }
}

} // namespace
