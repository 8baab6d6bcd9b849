// Tyre grip in one direction: the peak, the sliding value and an overall stiffness factor.
#pragma once

namespace eng {

/// Grip as a multiple of the wheel's load: `extremumValue` while gripping, `asymptoteValue` while
/// sliding, both scaled by `stiffness`. The slips say where gripping ends and sliding begins (m/s).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

} // namespace eng
