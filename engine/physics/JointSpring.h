// A spring with a damper, as the wheel suspension uses it.
#pragma once

namespace eng {

/// Spring rate in N/m, damper in N·s/m, and the rest point of the travel (0 extended, 1 compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

} // namespace eng
