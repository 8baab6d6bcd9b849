// An explosion effect that throws the body it is attached to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

/// At start-up pushes the rigid body on its object or above it with a random blast, then for ten seconds
/// makes sure that body falls under gravity.
class Explosion : public eng::Component {
public:
    /// The gravity watch runs.
    bool StartTimer = false;
    /// Seconds left of the gravity watch.
    float Timer = 0.0f;
    /// The body thrown, on this object or a parent; null when there is none.
    eng::Ref<eng::Rigidbody> rb;

    /// The blast is a random whole number in [cMinBlast, cMaxBlast) times cBlastScale newtons.
    static constexpr int cMinBlast = 300;
    static constexpr int cMaxBlast = 1000;
    static constexpr float cBlastScale = 1000.0f;
    static constexpr float cWatchSeconds = 10.0f;

    void Start() override;
    void Update() override;

    static void Register();
};

} // namespace game
