// Where a wheel touches the ground and how it slips there.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {

class Collider;

/// The ground contact of a wheel, filled by WheelCollider::GetGroundHit.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    /// Suspension force along the wheel's up axis, in newtons.
    float force = 0.0f;
    /// Tyre speed minus ground speed along forwardDir, m/s (positive under wheel spin).
    float forwardSlip = 0.0f;
    /// Sliding speed along sidewaysDir, m/s.
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

} // namespace eng
