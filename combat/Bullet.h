// A physical bullet: it damages the car it hits and leaves an impact sound.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flags/Bullet.h"

#include <cstdint>
#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
class Material;
} // namespace eng

namespace game {

/// On bullet objects with a rigid body. A bullet is spent on its first hit unless it is named "RealBullet".
class Bullet : public eng::Component, public flags::Bullet {
public:
    /// Scene: the burnt look of a car (kept for the scene; the bullet does not use it).
    std::shared_ptr<eng::Material> CarBlownMaterial;
    /// The bullet's own source, taken at start-up.
    eng::Ref<eng::AudioSource> BulletAudio;
    /// Scene: the impact sound.
    std::shared_ptr<eng::AudioClip> BulletSound;
    /// The last impact-sound object made.
    eng::Ref<eng::GameObject> BulletSoundObject;
    /// Scene: the metal-hit sound.
    std::shared_ptr<eng::AudioClip> BulletInMetalSound;
    eng::Ref<eng::GameObject> BulletInMetalSoundObject;

    static constexpr float cImpactMinDistance = 5.0f;
    static constexpr float cMetalMinDistance = 10.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

} // namespace game
