// The developer's test launcher for physical bullets, carried by the player.
#pragma once

#include "engine/core/Prefab.h"

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

/// Builds the launcher whole: a holder at the player's chest facing where the player faces, its muzzle
/// ahead of the body and the bullet template. Key T fires one bullet.
class BulletLauncher {
public:
    static eng::GameObject* Build(eng::Scene& scene, eng::GameObject& player);
    /// A small solid bullet that damages the car it hits and sounds the impact, then is gone.
    static eng::PrefabRef BulletTemplate();

    /// Muzzle speed in m/s.
    static constexpr float cBulletSpeed = 80.0f;
};

} // namespace world
