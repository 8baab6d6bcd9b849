/*
 * Pushes the parent's rigid body once with a random blast force, then watches for a limited time
 * that its gravity is on.
 */
#include "combat/Explosion.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Explosion::Start() {
    const int blast = eng::Random::Range(cMinBlast, cMaxBlast);
    rb = GetComponentInParent<eng::Rigidbody>();
    if (rb) {
        rb->AddExplosionForce(static_cast<float>(blast) * cBlastScale, GetTransform().Position(), 1.0f, 1.0f);
    }
    StartTimer = true;
    Timer = cWatchSeconds;
}

void Explosion::Update() {
    if (!StartTimer) {
        return;
    }
    Timer -= eng::Time::DeltaTime();
    // Checked on every frame of the watch, so gravity switched off again within that time is
    // restored; once the timer runs out, the body is left alone.
    if (Timer > 0.0f && rb && !rb->UseGravity()) {
        rb->SetUseGravity(true);
    }
}

void Explosion::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("Explosion", "StartTimer", &Explosion::StartTimer);
    registry.Field("Explosion", "Timer", &Explosion::Timer);
}

} // namespace game
