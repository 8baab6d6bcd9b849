// The pedestrians' walk loops: closed rings of points along the sidewalks round the blocks near the start.
#pragma once

#include "engine/core/Vector3.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

/// Where the walkers walk. Each loop runs anticlockwise seen from above round one block of buildings,
/// on the sidewalk's inner strip, clear of the posts and trees that stand by the kerb.
class WalkLoops {
public:
    /// As many loops as the pedestrian spawner draws from.
    static constexpr int cLoops = 5;
    /// The walking line's distance from a street's centre line: between the kerb's furniture (lamps and
    /// trees, within 7.1) and the benches (from 8.1).
    static constexpr float cOffsetFromRoad = 7.6f;

    /// Every loop's points in walking order at sidewalk height; the last point leads back to the first.
    static const std::vector<std::vector<eng::Vector3>>& Points();
    /// One group "WalkLoop1" ... per loop, each point a small trigger box "WalkPoint" on the waypoint
    /// layer, in walking order; returns the groups.
    static std::vector<eng::GameObject*> Build(eng::Scene& scene);
};

} // namespace world
