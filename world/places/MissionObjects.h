// The mission chain's objects: the red marker, the cars, boxes, bombs, packages and finish points.
#pragma once

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

struct CityRefs;

/// Lays out what the ten missions show, hide and drive to. Everything a mission switches on waits
/// inactive; the mission sequence's component goes on the marker "MissionPoint".
class MissionObjects {
public:
    /// Builds the objects under a root "Missions" and returns the marker's transform.
    static eng::Transform* Build(eng::Scene& scene, const CityRefs& refs);
};

} // namespace world
