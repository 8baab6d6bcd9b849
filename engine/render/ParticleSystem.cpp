// Particle emission, ageing and the presets.
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Runs particles on the CPU: presets fill the settings, Play and Emit spawn, and Simulate ages,
// moves and removes particles before it emits new ones. Spawning goes through EmitOne, which
// enforces the particle cap. The emission state (playing flag, elapsed time and fractional debt)
// is separate from the particle list, so stopping leaves live particles to finish. A preset starts
// from the default settings, and a field its case does not set keeps its default, such as zero
// drag for fire.
ParticleSettings ParticleSettings::Preset(ParticlePreset preset) {
    ParticleSettings s;
    switch (preset) {
    case ParticlePreset::Fire:
        s.emissionRate = 45.0f;
        s.lifetimeMin = 0.6f;
        s.lifetimeMax = 1.1f;
        s.speedMin = 1.2f;
        s.speedMax = 2.4f;
        s.spread = 0.25f;
        s.radius = 0.35f;
        s.startSize = 0.9f;
        s.endSize = 0.25f;
        s.startColor = {1.0f, 0.62f, 0.15f, 0.75f};
        s.endColor = {0.85f, 0.18f, 0.03f, 0.0f};
        s.startGlow = 0.45f;
        s.endGlow = 0.25f;
        s.lift = 1.0f;
        s.maxParticles = 120;
        break;
    case ParticlePreset::Smoke:
        s.emissionRate = 10.0f;
        s.lifetimeMin = 3.0f;
        s.lifetimeMax = 4.5f;
        s.speedMin = 0.8f;
        s.speedMax = 1.6f;
        s.spread = 0.2f;
        s.radius = 0.3f;
        s.startSize = 0.8f;
        s.endSize = 3.5f;
        s.startColor = {0.3f, 0.3f, 0.3f, 0.6f};
        s.endColor = {0.55f, 0.55f, 0.55f, 0.0f};
        s.lift = 0.4f;
        s.drag = 0.3f;
        s.maxParticles = 80;
        break;
    case ParticlePreset::Explosion:
        s.looping = false;
        s.duration = 0.3f;
        s.emissionRate = 60.0f;
        s.burst = 60;
        s.lifetimeMin = 0.8f;
        s.lifetimeMax = 1.8f;
        s.speedMin = 4.0f;
        s.speedMax = 11.0f;
        s.spread = 2.0f;
        s.radius = 0.5f;
        s.startSize = 1.6f;
        s.endSize = 4.0f;
        s.startColor = {1.0f, 0.6f, 0.2f, 0.9f};
        s.endColor = {0.2f, 0.18f, 0.16f, 0.0f};
        s.startGlow = 0.6f;
        s.endGlow = 0.0f;
        s.lift = 1.5f;
        s.drag = 2.0f;
        s.maxParticles = 120;
        break;
    case ParticlePreset::TyreSmoke:
        s.emissionRate = 30.0f;
        s.lifetimeMin = 1.2f;
        s.lifetimeMax = 2.0f;
        s.speedMin = 0.3f;
        s.speedMax = 1.0f;
        s.spread = 1.0f;
        s.radius = 0.2f;
        s.startSize = 0.5f;
        s.endSize = 2.6f;
        s.startColor = {0.85f, 0.85f, 0.85f, 0.45f};
        s.endColor = {0.9f, 0.9f, 0.9f, 0.0f};
        s.lift = 0.3f;
        s.drag = 0.8f;
        s.maxParticles = 90;
        break;
    case ParticlePreset::Sparks:
        // Fired by hand with Emit(): nothing plays on its own.
        s.looping = false;
        s.playOnAwake = false;
        s.emissionRate = 0.0f;
        s.lifetimeMin = 0.25f;
        s.lifetimeMax = 0.6f;
        s.speedMin = 3.0f;
        s.speedMax = 8.0f;
        s.spread = 1.6f;
        s.radius = 0.4f;
        s.startSize = 0.12f;
        s.endSize = 0.04f;
        s.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
        s.endColor = {1.0f, 0.45f, 0.1f, 0.0f};
        s.startGlow = 1.0f;
        s.endGlow = 0.8f;
        s.lift = -9.0f;
        s.maxParticles = 60;
        break;
    }
    return s;
}

void ParticleSystem::Start() {
    // A system already playing before Start is left alone; a second Play would emit its burst
    // twice.
    if (mSettings.playOnAwake && !mPlaying && mTime == 0.0f) {
        Play();
    }
}

void ParticleSystem::Play() {
    mPlaying = true;
    mTime = 0.0f;
    // A restart drops the leftover fraction but keeps live particles, so the burst adds to them
    // and shares their cap.
    mEmitDebt = 0.0f;
    const float density = QualitySettings::Current().particleDensity;
    // The burst follows the quality level: 60 at a density of 0.5 emits 30. Direct calls to Emit
    // are not scaled.
    Emit(static_cast<int>(std::lround(static_cast<float>(mSettings.burst) * density)));
}

void ParticleSystem::Stop() {
    mPlaying = false;
}

void ParticleSystem::Clear() {
    mPlaying = false;
    mParticles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped; older ones are not replaced.
    if (static_cast<int>(mParticles.size()) >= mSettings.maxParticles) {
        return;
    }
    // A private generator, so effects never disturb the game's seeded random sequence.
    auto next = [this] {
        // These xorshift steps need a nonzero seed, since zero would stay zero for good.
        mSeed ^= mSeed << 13;
        mSeed ^= mSeed >> 17;
        mSeed ^= mSeed << 5;
        // A float holds 24 bits exactly, so the result covers 0 to 1 with both ends included.
        return static_cast<float>(mSeed & 0xffffffu) / static_cast<float>(0xffffffu);
    };
    const Transform& t = GetTransform();
    Vector3 random{next() * 2.0f - 1.0f, next() * 2.0f - 1.0f, next() * 2.0f - 1.0f};
    // Points of the cube outside the unit ball are pulled onto its surface, which keeps the start
    // offset within the radius.
    if (random.SqrMagnitude() > 1.0f) {
        random = random.Normalized();
    }
    const Vector3 up = t.Up();
    Vector3 direction;
    if (mSettings.spread >= 2.0f) {
        direction = random.Normalized();
    } else {
        direction = up + random * mSettings.spread;
        // Only a spread above 1 can point below the object's plane. With 1.6 and a random vector
        // straight down, the part along up is 1 - 1.6 = -0.6, and mirroring makes it 0.6.
        if (Vector3::Dot(direction, up) < 0.0f) {
            direction -= up * (2.0f * Vector3::Dot(direction, up));
        }
        direction = direction.Normalized();
    }
    if (direction.SqrMagnitude() == 0.0f) {
        direction = up;
    }
    Particle p;
    // The vector that bent the direction also sets the offset, so particles tend to start on the
    // side they fly towards.
    p.position = t.Position() + random * mSettings.radius;
    p.velocity = direction * (mSettings.speedMin + (mSettings.speedMax - mSettings.speedMin) * next());
    p.lifetime = mSettings.lifetimeMin + (mSettings.lifetimeMax - mSettings.lifetimeMin) * next();
    mParticles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // With a drag of 2, a step of 0.1 s keeps 0.8 of the velocity. A step longer than 0.5 s would
    // turn it negative and reverse the particle, hence the floor at zero.
    const float damping = std::max(0.0f, 1.0f - mSettings.drag * dt);
    for (Particle& p : mParticles) {
        p.age += dt;
        p.velocity = p.velocity * damping + Vector3::Up() * (mSettings.lift * dt);
        p.position += p.velocity * dt;
    }
    // Expired particles go before the playing check, so a stopped system still empties, and before
    // emission, so their places are free for new ones.
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!mPlaying) {
        return;
    }
    mTime += dt;
    if (!mSettings.looping && mTime > mSettings.duration) {
        mPlaying = false;
        return;
    }
    // The fraction carries over between frames: 10 per second at density 1 and a step of 0.25 s
    // adds 2.5, which emits 2 and keeps 0.5, so the next step emits 3.
    mEmitDebt += mSettings.emissionRate * QualitySettings::Current().particleDensity * dt;
    while (mEmitDebt >= 1.0f) {
        EmitOne();
        // The debt is paid even when the cap refuses the particle; otherwise a full system would
        // save up a backlog and release it later.
        mEmitDebt -= 1.0f;
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::DeltaTime());
}

} // namespace eng
