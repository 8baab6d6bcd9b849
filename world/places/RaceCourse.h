// The race round the mountain track: its markers and the cars that count them.
#pragma once

#include "engine/core/Vector3.h"

#include <vector>

namespace eng {
class Scene;
} // namespace eng

namespace world {

/// Builds "RaceCourse" with the course markers, each named "Waypoint", under "Waypoints" and two
/// probe-driven racers under "Cars", each ranked by `CurrentWaypoint` on its body. The city has other
/// objects of both names (the traffic network, the player's parked cars): each racer's tracker takes
/// the "Cars" it sits in and the "Waypoints" beside it.
class RaceCourse {
public:
    /// One marker at every this many points of the track.
    static constexpr size_t cMarkerEvery = 4;

    static void Build(eng::Scene& scene, const std::vector<eng::Vector3>& track);
};

} // namespace world
