// The city's helicopter, whole: its model, its flight and launcher, and its chase camera on the view.
#pragma once

#include "engine/core/Vector3.h"
#include "world/models/HelicopterParts.h"

namespace eng {
class Scene;
}

namespace world {

/// Builds the one helicopter of the city on its pad: the model, `HelicopterControls` (off until the
/// player boards) with its rotors, launch points, aim point, sounds and missile templates, and the
/// helicopter chase camera on the main camera (off until the flight).
class HelicopterBuilder {
public:
    /// `pad` is the centre of the pad's surface. Needs the "Main Camera" built before it.
    static HelicopterParts Build(eng::Scene& scene, const eng::Vector3& pad);
    /// Hands the flight its fire button "HelicopterFire". Needs the helicopter and the HUD built.
    static void WireFireButton(eng::Scene& scene);

    /// The pitch and roll torque factors of the flight.
    static constexpr float cTiltTorque = 1.6f;
};

} // namespace world
