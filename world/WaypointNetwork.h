// The traffic network of the city: one marker per lane node, linked by the nodes' own ray search.
#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

/// Builds the "Waypoints" hierarchy of the city. The successor lists are found once per process by
/// running every node's linking step against the laid-out markers in a scratch scene, then copied into
/// each scene built, because the traffic switches the hierarchy off before any node could search.
class WaypointNetwork {
public:
    /// The parent object named "Waypoints" with one "Waypoint" child per lane node of the city plan.
    static eng::GameObject& Build(eng::Scene& scene);
    /// The network built by `Build` in that scene (a root object, unlike other objects named "Waypoints").
    static eng::GameObject* Find(const eng::Scene& scene);
    /// Successor indices of each lane node, in linking order.
    static const std::vector<std::vector<int>>& Links();

    /// Side of a marker's box collider.
    static constexpr float cMarkerSize = 0.8f;

private:
    static std::vector<std::vector<int>> Link();
    /// Creates the markers (with their Waypoint components) under a new "Waypoints" parent.
    static eng::GameObject& MakeMarkers(eng::Scene& scene, std::vector<eng::GameObject*>& markers);
};

} // namespace world
