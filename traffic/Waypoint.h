// One node of the traffic network: a marker on a lane that links itself to the next markers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace game {

/// A traffic node on a marker object named "Waypoint" (layer 2). Its linking step casts a ray in each of
/// its flagged compass directions and appends the first marker each ray meets to `NextCubes`.
class Waypoint : public eng::Component {
public:
    bool SetWaypoints = false;
    bool Set = false;
    /// Search in the node's own rotated frame instead of the world axes.
    bool UpWaypoint = false;
    /// On a stretch driven with wheel physics; never a spawn point.
    bool Waypoint1 = false;
    bool TurnN = false;
    bool TurnE = false;
    bool TurnS = false;
    bool TurnW = false;
    bool TurnNE = false;
    bool TurnES = false;
    bool TurnSW = false;
    bool TurnWN = false;
    int TotalHits = 0;
    bool Draw = false;
    /// The successors, in the order found; only ever appended to, never twice the same.
    std::vector<eng::Ref<eng::Transform>> NextCubes;

    static constexpr float cSearchDistance = 100.0f;
    static constexpr unsigned cWaypointMask = 1u << 2;

    /// The linking step.
    void GetBools();
    /// How many direction flags are set.
    int CountTurns() const;

    void Start() override;
    void Update() override;

    static void Register();
};

} // namespace game
