// The template of the city's traffic cars: a car model with its driving, damage and wheel components.
#pragma once

#include "engine/core/Prefab.h"

#include <cstdint>

namespace world {

/// Makes the spawner's car templates. Each copy is a complete traffic car named "Car" that finds the
/// player, the main camera and the HUD of the scene it is made in.
class TrafficCar {
public:
    /// How quickly a car's travel follows its aim. The city's turns are taken at the lanes' crossing
    /// points, so the driver's own 0.1 swings a car turning right some 4 m into the oncoming lane before
    /// it finds its own again; 0.3 still takes a turn as a curve and ends it in its lane.
    static constexpr float cDamping = 0.3f;
    /// A template of one of the seven traffic styles (the fifth is the police car).
    static eng::PrefabRef Template(int style);
    /// What the line of sight between a traffic car and the player stops at: the buildings and the
    /// ground that hide one from the other, and the player on foot (or the helicopter they fly) at the
    /// ray's end, so that a clear view meets the player next to the camera. Cars are left out: the ray
    /// ends half a metre above the player's feet, where any car parked by the player would cut it.
    static uint32_t SightMask();
};

} // namespace world
