// Builds the city's helicopter: cabin, tail, skids, the two rotors, the door and the launch points.
#pragma once

#include "engine/core/Color.h"
#include "world/models/HelicopterParts.h"

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

/// The helicopter builder; no behaviour components. Everything is on the layer "Helicopter".
///
/// Children of the root "Helicopter", in order: "Cube" (cabin box), "LandingCollider" (skids box),
/// "Tail" (boom box), "MainRotor", "TailRotor" (their rest rotation is the helicopter's; the flight
/// turns the main one about y and the tail one about z), "EnterPos", "EnterPos1", "ExitPos",
/// "EnterTarget", "CarDoor" (left side, hinged at its front edge; child "CarDoorHandle"),
/// "MissileRLocation", "MissileLLocation", "HelicopterAimTarget", "Body", "Trim".
class HelicopterModel {
public:
    static HelicopterParts Build(eng::Scene& scene, eng::Transform* parent = nullptr,
                                 const eng::Color& paint = {0.24f, 0.30f, 0.22f, 1.0f});

    /// The body's mass in kilograms, and its linear and angular damping. The light linear damping lets a
    /// held tilt carry it to about 25 m/s; the hover throttle (mass × g over the rotor's force) stays
    /// near two thirds, so the throttle buttons keep their range.
    static constexpr float cMass = 1500.0f;
    static constexpr float cDrag = 0.35f;
    static constexpr float cAngularDrag = 3.0f;
};

} // namespace world
