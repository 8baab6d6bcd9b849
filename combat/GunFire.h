// A keyboard test launcher for physical bullets.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace game {

/// Key T fires one copy of `Bullet` from the muzzle along the launcher's forward axis.
class GunFire : public eng::Component {
public:
    /// Scene: the bullet template, with a rigid body.
    eng::PrefabRef Bullet;
    /// Scene: the muzzle.
    eng::Ref<eng::GameObject> BulletsLocation;
    /// Muzzle speed in m/s.
    float BulletSpeed = 1.0f;
    /// The muzzle's position, refreshed each frame.
    eng::Vector3 BulletLocation;

    /// Seconds a fired bullet lives.
    static constexpr float cBulletLife = 3.0f;

    void Update() override;

    static void Register();
};

} // namespace game
