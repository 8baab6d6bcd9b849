/*
 * Keeps a route mesh up to date on a timer. LateUpdate counts Timer down and calls Rebuild, which
 * snaps player and goal to lane nodes with NearestNode, runs Dijkstra's search in ShortestWay, and
 * puts the two real positions at the ends of the node path. The same points give Length and then
 * go to WriteBand, so the figures and the band describe one search. Distances ignore height
 * throughout.
 */
#include "missions/GoalRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "missions/GoalGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace game {

namespace {

float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

std::vector<int> GoalRoute::ShortestWay(const std::vector<eng::Vector3>& nodes,
                                        const std::vector<std::vector<int>>& links, int from, int to) {
    const int count = static_cast<int>(nodes.size());
    // Also catches the -1 that NearestNode gives for an empty graph, so Rebuild gets an empty way.
    if (from < 0 || to < 0 || from >= count || to >= count) {
        return {};
    }
    // The lanes run one way; on foot the way back along a lane is as good, so every link goes both ways.
    std::vector<std::vector<int>> both(nodes.size());
    // `links` may be shorter than `nodes`; nodes past its end simply have no successors of their
    // own. A lane listed from both ends is entered twice, which is harmless because the second
    // copy never costs less.
    for (int a = 0; a < count && a < static_cast<int>(links.size()); ++a) {
        for (const int b : links[static_cast<size_t>(a)]) {
            if (b >= 0 && b < count) {
                both[static_cast<size_t>(a)].push_back(b);
                both[static_cast<size_t>(b)].push_back(a);
            }
        }
    }
    std::vector<float> cost(nodes.size(), std::numeric_limits<float>::infinity());
    std::vector<int> previous(nodes.size(), -1);
    using Entry = std::pair<float, int>;
    // std::greater puts the cheapest entry on top; the cost comes first in the pair, so the node
    // index only breaks ties.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<size_t>(from)] = 0.0f;
    open.emplace(0.0f, from);
    while (!open.empty()) {
        const auto [c, node] = open.top();
        open.pop();
        // Stop when the target is taken off the queue, not when it is first reached: only then can
        // no cheaper way to it remain.
        if (node == to) {
            break;
        }
        // A cheaper way adds a new entry instead of changing the old one. A node queued at 10 and
        // later at 7 is expanded at 7, and its entry of 10 is dropped here.
        if (c > cost[static_cast<size_t>(node)]) {
            continue;
        }
        for (const int next : both[static_cast<size_t>(node)]) {
            const float through =
                c + FlatDistance(nodes[static_cast<size_t>(node)], nodes[static_cast<size_t>(next)]);
            if (through < cost[static_cast<size_t>(next)]) {
                cost[static_cast<size_t>(next)] = through;
                previous[static_cast<size_t>(next)] = node;
                open.emplace(through, next);
            }
        }
    }
    // A target without a predecessor was never reached. The start has none either, so `from == to`
    // is let through and gives a way of one node.
    if (from != to && previous[static_cast<size_t>(to)] < 0) {
        return {};
    }
    std::vector<int> way;
    for (int node = to; node >= 0; node = previous[static_cast<size_t>(node)]) {
        way.push_back(node);
        if (node == from) {
            break;
        }
    }
    std::reverse(way.begin(), way.end());
    return way;
}

void GoalRoute::LateUpdate() {
    // Timer starts at 0, so the first call searches at once.
    Timer -= eng::Time::DeltaTime();
    if (Timer > 0.0f) {
        return;
    }
    Timer = cInterval;
    Rebuild();
}

int GoalRoute::NearestNode(const eng::Vector3& at) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < Nodes.size(); ++i) {
        if (const float d = FlatDistance(Nodes[i], at); d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void GoalRoute::Rebuild() {
    const GoalGuide* guide = Guide.Get();
    const eng::Transform* from = From.Get();
    const eng::Transform* goal = guide != nullptr ? guide->CurrentGoal() : nullptr;
    std::vector<eng::Vector3> points;
    Corners = 0;
    // A goal whose object is inactive counts as no goal.
    if (from != nullptr && goal != nullptr && goal->GetGameObject().ActiveInHierarchy() &&
        FlatDistance(from->Position(), goal->Position()) > cNearby) {
        const std::vector<int> way =
            ShortestWay(Nodes, Links, NearestNode(from->Position()), NearestNode(goal->Position()));
        if (!way.empty()) {
            points.push_back(from->Position());
            for (const int node : way) {
                points.push_back(Nodes[static_cast<size_t>(node)]);
            }
            points.push_back(goal->Position());
            Corners = static_cast<int>(way.size());
        }
    }
    Length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        // Includes the legs off the lanes, from the player to the first node and from the last
        // node to the goal.
        Length += FlatDistance(points[i - 1], points[i]);
    }
    // Called even without points, so that an empty mesh replaces the previous band.
    WriteBand(points);
}

void GoalRoute::WriteBand(const std::vector<eng::Vector3>& points) {
    if (Line == nullptr) {
        return;
    }
    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector3> normals;
    std::vector<uint32_t> indices;
    const float half = cWidth * 0.5f;
    for (size_t i = 1; i < points.size(); ++i) {
        const eng::Vector3 a(points[i - 1].x, 0.0f, points[i - 1].z);
        const eng::Vector3 b(points[i].x, 0.0f, points[i].z);
        const float length = FlatDistance(a, b);
        // Points that coincide on the ground, such as a player standing on a node, have no
        // direction and would divide by zero below.
        if (length < 1e-3f) {
            continue;
        }
        // Each piece runs half a width past both ends, so the corners close without joints.
        const eng::Vector3 along = (b - a) * (1.0f / length);
        // `along` turned a quarter in the ground plane and scaled to half the width: for (0, 0, 1)
        // it is (-1.3, 0, 0).
        const eng::Vector3 across(-along.z * half, 0.0f, along.x * half);
        const eng::Vector3 start = a - along * half;
        const eng::Vector3 end = b + along * half;
        const eng::Vector3 lift(0.0f, cHeight, 0.0f);
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const eng::Vector3& corner : {start - across, start + across, end + across, end - across}) {
            vertices.push_back(corner + lift);
            normals.push_back(eng::Vector3::Up());
        }
        // Two triangles, then the same two wound the other way, so the quad has a face on both
        // sides.
        for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) {
            indices.push_back(base + k);
        }
    }
    Line->SetData(std::move(vertices), std::move(normals), {}, {}, std::move(indices));
}

void GoalRoute::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GoalRoute", "Length", &GoalRoute::Length);
    registry.Field("GoalRoute", "Corners", &GoalRoute::Corners);
}

} // namespace game
