// What a player feels when the car they drive hits something: the view jolts, sparks fly, metal bangs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class VehicleCamera;
} // namespace eng

namespace game {

/// Watches the car the player drives (`GUIControls.CurrentPlayer` while driving) every physics step. A
/// loss of more than cImpactDrop m/s of speed in one step is a crash of that impact speed: the chase
/// camera shakes by impact ÷ cFullImpact, `Sparks` bursts at the car's front with more sparks the harder
/// the hit, "Crash" plays as loud, and the car's `CarDamageLook` dents its front by the same share.
class CrashFeedback : public eng::Component {
public:
    eng::Ref<eng::VehicleCamera> Camera;
    eng::Ref<eng::ParticleSystem> Sparks;
    eng::Ref<eng::AudioSource> Source;
    /// The last crash's impact speed in m/s, and how many crashes there have been.
    float LastImpact = 0.0f;
    int Crashes = 0;

    /// Speed lost in one physics step, m/s, that counts as hitting something (hard braking loses ~0.2).
    static constexpr float cImpactDrop = 2.5f;
    /// Impact speed in m/s that gives the full shake and the loudest bang.
    static constexpr float cFullImpact = 15.0f;
    /// Seconds after one crash before another counts (one hit often takes a few steps).
    static constexpr float cQuietTime = 0.3f;

    void FixedUpdate() override;

    static void Register();

private:
    void Crash(const eng::Vector3& front, float impact);

    const eng::Component* mCar = nullptr;
    float mLastSpeed = 0.0f;
    float mQuiet = 0.0f;
};

} // namespace game
