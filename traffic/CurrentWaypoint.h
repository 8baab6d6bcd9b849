// Progress of a racing car along an ordered course of markers, and its rank among the other cars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace game {

/// Counts the course markers (under "Waypoints") a car has touched in order, scores its progress and
/// ranks it against every car under "Cars".
class CurrentWaypoint : public eng::Component {
public:
    eng::Ref<eng::Transform> WaypointsTransform;
    /// The course, in hierarchy order without the root.
    std::vector<eng::Ref<eng::Transform>> Waypoints;
    /// The marker of the distance term of the score.
    eng::Ref<eng::Transform> Waypoint;
    /// 1-based count of the marker being approached.
    float CurrentWaypointInt = 0.0f;
    float Completion = 0.0f;
    /// Rank among the cars; 1 leads.
    int Position = 0;
    float TotalWaypoints = 0.0f;
    eng::Ref<eng::GameObject> Cars;
    /// The transform of every box collider under "Cars".
    std::vector<eng::Ref<eng::Transform>> Vehicles;
    /// 1-based course position of the marker touched last.
    int NextWaypoint = 0;
    bool HitOtherWaypoint = false;

    /// Recomputes `Position` from the other cars' scores.
    void CalculatePosition();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void Register();

private:
    std::vector<eng::Ref<CurrentWaypoint>> mRivals;
};

} // namespace game
