// The shared flags of the bullets.
#pragma once

#include <cstdint>

namespace game::flags {

/// Read and written across the game; `Bullet` inherits them, and the registry lists each as
/// "Bullet.NAME" with its load value.
struct Bullet {
    /// Damage one bullet does to a car.
    static inline int32_t GunDamge = 10;
    /// When raised, the next bullet frame plays the metal-hit sound once and lowers it.
    static inline bool PlayBulletInMetalAudio = false;
};

} // namespace game::flags
