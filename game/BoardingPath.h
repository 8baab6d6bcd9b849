// The walk to a vehicle's door round its bodywork: where the boarding player heads next.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class Transform;
} // namespace eng

namespace game {

/// The ground plan of a vehicle's solid boxes in its own space (x across, z along), and the shortest
/// walk round it. Heights are ignored: the plan is the area a standing person cannot pass through.
class BoardingPath {
public:
    /// How far the walk keeps from the bodywork: a person's radius with room to spare.
    static constexpr float cClearance = 0.5f;
    /// A corner of the walk this close counts as reached, so the walk cuts into the plan by at most this.
    static constexpr float cCornerReach = 0.15f;

    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;

    /// The plan of every enabled solid box collider in the vehicle's hierarchy that a body on `layer`
    /// bumps into, grown by `cClearance`; an empty plan (all zero) when there is none.
    static BoardingPath Of(const eng::Transform& vehicle, int layer);

    /// The point, in the vehicle's space, to walk to next on the way from `from` to `to`: `to` itself
    /// when the straight way is clear of the plan, else the corner of the plan where the shorter way
    /// round turns. From well inside the plan, the nearest point of its edge, to step out first.
    eng::Vector3 NextPoint(const eng::Vector3& from, const eng::Vector3& to) const;

    /// The length of the walk from `from` to `to` round the plan, corner by corner.
    float WalkLength(const eng::Vector3& from, const eng::Vector3& to) const;

    /// Whether the straight walk from `a` to `b` passes through the plan (touching its edge does not).
    bool Crosses(const eng::Vector3& a, const eng::Vector3& b) const;
    bool Contains(const eng::Vector3& p) const;
};

} // namespace game
