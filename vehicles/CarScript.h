// A car's health: what shots, collisions and missiles take away, and whether it has exploded.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// The damage state of one car.
class CarScript : public eng::Component {
public:
    /// Damage capacity; the car explodes at 0 or less.
    float CarTotals = 0.0f;
    bool DidExplode = false;
    /// The player has driven this car (it is then removed once the player is far from it).
    bool DroveCar = false;
    /// The restart delay of a standing traffic car runs.
    bool StartDriveTimer = false;
    /// Seconds left of the restart delay.
    float DriveTimer = 0.0f;
    /// The car is near the player (engine sound and ramped restarts).
    bool CalculatePitch = false;

    static constexpr float cFullHealth = 100.0f;

    void Start() override;

    static void Register();
};

} // namespace game
