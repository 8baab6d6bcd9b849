// The helicopter's missiles and the explosion they leave, as templates the launcher copies.
#pragma once

#include "engine/core/Prefab.h"

namespace world {

/// Missile and explosion templates. A missile is a slim capsule along its own +Z (the way the launcher
/// pushes it), with its blast reach on its own object so that what it passes through sees the copy's
/// name ("Missile R(Clone)", "Missile L(Clone)").
class MissileTemplates {
public:
    /// Radius and length of a missile, metres.
    static constexpr float cRadius = 0.08f;
    static constexpr float cLength = 0.6f;
    /// How far from a missile its trigger reaches cars and pedestrians, metres.
    static constexpr float cBlastReach = 1.5f;

    /// A missile template named `name`; its copies explode on their first collision.
    static eng::PrefabRef Missile(const char* name);
    /// The explosion a missile leaves: fire, smoke and a bang, and a push for a body it sits on.
    static eng::PrefabRef Explosion();
};

} // namespace world
