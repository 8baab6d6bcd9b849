// Simple CPU particles: fire, smoke, explosions, tyre smoke and sparks, drawn as camera-facing quads.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/ComponentList.h"

#include <cstdint>
#include <vector>

namespace eng {

/// The looks the game uses.
enum class ParticlePreset { Fire, Smoke, Explosion, TyreSmoke, Sparks };

/// How a system emits and how its particles age. Colours are sRGB; alpha fades with them.
struct ParticleSettings {
    bool looping = true;
    /// Seconds of emission for one play; a non-looping system stops emitting after it.
    float duration = 1.0f;
    bool playOnAwake = true;
    /// Particles per second while emitting (scaled by the quality level's particle density).
    float emissionRate = 20.0f;
    /// Particles emitted at once when the system starts playing.
    int burst = 0;
    float lifetimeMin = 1.0f;
    float lifetimeMax = 1.5f;
    float speedMin = 1.0f;
    float speedMax = 2.0f;
    /// 0 emits along the object's up axis, 1 anywhere in the upper half, 2 in every direction.
    float spread = 0.3f;
    /// Radius of the sphere particles start in.
    float radius = 0.1f;
    float startSize = 0.5f;
    float endSize = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// Glow: 1 adds light like fire, 0 covers like smoke; blended over the lifetime.
    float startGlow = 0.0f;
    float endGlow = 0.0f;
    /// Acceleration in m/s^2 along world up (negative falls, positive rises).
    float lift = 0.0f;
    /// Fraction of speed lost per second.
    float drag = 0.0f;
    int maxParticles = 200;

    static ParticleSettings Preset(ParticlePreset preset);
};

/// One particle in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// Emits and ages particles in world space every frame (after Update, with the game's frame time).
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticlePreset preset) : mSettings(ParticleSettings::Preset(preset)) {}

    ParticleSettings& Settings() { return mSettings; }
    const ParticleSettings& Settings() const { return mSettings; }
    void SetPreset(ParticlePreset preset) { mSettings = ParticleSettings::Preset(preset); }
    float EmissionRate() const { return mSettings.emissionRate; }
    void SetEmissionRate(float perSecond) { mSettings.emissionRate = perSecond; }

    /// Starts (or restarts) emitting, with the burst.
    void Play();
    /// Stops emitting; live particles fade out on their own.
    void Stop();
    /// Stops and removes every particle.
    void Clear();
    /// Emitting now.
    bool IsPlaying() const { return mPlaying; }
    /// Emits n particles at once.
    void Emit(int count);
    /// Advances by dt seconds (the engine calls it every frame with the frame time).
    void Simulate(float dt);
    const std::vector<Particle>& Particles() const { return mParticles; }
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override { sActive.Add(this); }
    void OnDisable() override { sActive.Remove(this); }
    /// Every enabled system on an active object.
    static const std::vector<ParticleSystem*>& Active() { return sActive.Items(); }

private:
    void EmitOne();

    ParticleSettings mSettings;
    std::vector<Particle> mParticles;
    bool mPlaying = false;
    float mTime = 0.0f;
    float mEmitDebt = 0.0f;
    uint32_t mSeed = 0x9e3779b9u;

    static inline ComponentList<ParticleSystem> sActive;
};

} // namespace eng
