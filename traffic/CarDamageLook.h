// How a car shows the damage it has taken before it burns out: darker, dented paint, smoke, then fire.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <memory>

namespace eng {
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
} // namespace eng

namespace game {

class CarScript;

/// On every car beside its `CarScript`. Wear runs from 0 (as new) to 1: the larger of the damage taken
/// (1 − CarTotals ÷ 100) and the dents of crashes, which alone never go past cMaxCrashWear, so that a
/// crash marks a car but only weapons burn it. As wear mounts the paint darkens by up to cDarkest, a
/// panel dents at each sixth, `Smoke` rises from cSmokeFrom and `Fire` burns from cFireFrom. A wreck's
/// own fire takes over once it has exploded.
class CarDamageLook : public eng::Component {
public:
    eng::Ref<CarScript> Script;
    /// The painted body, darkened and dented; `Door` is darkened with it.
    eng::Ref<eng::MeshFilter> Body;
    eng::Ref<eng::MeshRenderer> Door;
    eng::Ref<eng::ParticleSystem> Smoke;
    eng::Ref<eng::ParticleSystem> Fire;

    /// What the car shows now, 0 to 1.
    float Wear = 0.0f;
    /// The part of the wear from crashes.
    float Dents = 0.0f;
    /// Panels dented so far.
    int DentedPanels = 0;
    /// Smoke rises from the engine; fire burns there.
    bool Smoking = false;
    bool Burning = false;

    static constexpr float cSmokeFrom = 0.5f;
    static constexpr float cFireFrom = 0.85f;
    static constexpr float cMaxCrashWear = 0.7f;
    /// Share of the paint's brightness lost at full wear.
    static constexpr float cDarkest = 0.6f;
    /// Crash wear a full-strength crash adds.
    static constexpr float cWearPerCrash = 0.2f;

    /// A crash of `strength` 0 to 1 at `worldPoint`: dents the panel there and adds to the wear.
    void Crash(const eng::Vector3& worldPoint, float strength);

    void Start() override;
    void Update() override;

    static void Register();

private:
    void ShowWear();
    /// Pushes the body's surface in around `localPoint`, deeper with `depth` metres.
    void DentAt(const eng::Vector3& localPoint, float depth);

    std::shared_ptr<eng::Mesh> mOwnMesh;
    float mShownWear = -1.0f;
    eng::Color mPaint;
    eng::Color mDoorPaint;
};

} // namespace game
