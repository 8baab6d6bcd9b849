// A helicopter missile: it damages cars and knocks pedestrians over as it passes, and blows up on impact.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace game {

/// On the missile templates the helicopter copies. Its trigger volume does the damage; its first solid
/// contact leaves an explosion and removes the missile.
class MissileScript : public eng::Component {
public:
    /// The missile itself, taken from this object at start-up.
    eng::Ref<eng::GameObject> Missile;
    /// Scene: the explosion left at the point of impact.
    eng::PrefabRef Explosion;
    /// The missile has blown up; later contacts do nothing.
    bool Exploded = false;

    /// Damage a missile does to a car it passes through.
    static constexpr float cCarDamage = 300.0f;
    /// Seconds an explosion copy lives.
    static constexpr float cExplosionLife = 3.0f;

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void Register();
};

} // namespace game
