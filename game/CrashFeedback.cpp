/*
 * Detects crashes of the driven car by comparing its speed in successive physics steps, and
 * answers them with shake, sparks, sound and dents. FixedUpdate carries the car and its speed from
 * step to step in mCar and mLastSpeed; Crash starts the quiet time that holds back the next one.
 */
#include "game/CrashFeedback.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "flags/GUIControls.h"
#include "traffic/CarDamageLook.h"

namespace game {

void CrashFeedback::FixedUpdate() {
    mQuiet = eng::Mathf::Max(0.0f, mQuiet - eng::Time::DeltaTime());
    eng::GameObject* car = flags::GUIControls::VehicleControlling && !flags::GUIControls::FlyingHelicopter
                               ? flags::GUIControls::CurrentPlayer.Get()
                               : nullptr;
    const auto* body = car != nullptr ? car->GetComponent<eng::Rigidbody>() : nullptr;
    if (body == nullptr) {
        // Forgetting the car makes the next drive start afresh; otherwise getting back into a car
        // left at 20 m/s and now standing would count as a crash.
        mCar = nullptr;
        return;
    }
    const float speed = body->Velocity().Magnitude();
    if (mCar == body && mQuiet <= 0.0f && mLastSpeed - speed > cImpactDrop) {
        const eng::Transform& t = car->GetTransform();
        const eng::Vector3 front = t.Position() + t.Forward() * 2.0f + eng::Vector3(0.0f, 0.6f, 0.0f);
        Crash(front, mLastSpeed - speed);
        if (auto* look = car->GetComponent<CarDamageLook>()) {
            look->Crash(front, eng::Mathf::Clamp01((mLastSpeed - speed) / cFullImpact));
        }
    }
    // Also updated in the quiet time, so speed lost meanwhile isn't counted as one large drop
    // afterwards.
    mCar = body;
    mLastSpeed = speed;
}

void CrashFeedback::Crash(const eng::Vector3& front, float impact) {
    LastImpact = impact;
    ++Crashes;
    mQuiet = cQuietTime;
    // A drop from 20 to 12.5 m/s gives 7.5 / 15 = 0.5, so 28 sparks and a volume of 0.65. Drops
    // above 15 m/s stay at 1, with 48 sparks, while LastImpact keeps the full value.
    const float share = eng::Mathf::Clamp01(impact / cFullImpact);
    if (eng::VehicleCamera* camera = Camera.Get()) {
        camera->Shake(share);
    }
    if (eng::ParticleSystem* sparks = Sparks.Get()) {
        sparks->GetTransform().SetPosition(front);
        sparks->Emit(8 + static_cast<int>(share * 40.0f));
    }
    if (eng::AudioSource* source = Source.Get()) {
        source->PlayOneShot(eng::SoundBank::Get("Crash"), 0.3f + 0.7f * share);
    }
}

void CrashFeedback::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CrashFeedback", "LastImpact", &CrashFeedback::LastImpact);
    registry.Field("CrashFeedback", "Crashes", &CrashFeedback::Crashes);
}

} // namespace game
