// Analytic inverse kinematics for a limb of two bones (upper arm and forearm, thigh and shin), and look-at.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {

class Transform;

/// Closed-form solvers that rotate bone transforms in place.
class TwoBoneIK {
public:
    /// Rotates `upper` and `lower` so that `end` moves `weight` of the way to `target`. Out of reach the limb
    /// straightens and points at the target. The middle joint bends towards `hint` (a world direction).
    static void Solve(Transform& upper, Transform& lower, const Transform& end, const Vector3& target,
                      const Vector3& hint, float weight);
    /// Turns `bone` by `weight` of the rotation that points `aimed`'s forward axis at `target`, with that
    /// direction kept within `maxAngleDeg` of `bodyForward`.
    static void AimAt(Transform& bone, const Transform& aimed, const Vector3& target,
                      const Vector3& bodyForward, float maxAngleDeg, float weight);
};

} // namespace eng
