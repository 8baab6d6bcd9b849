/*
 * Handles a bullet's collision in one pass: lower the struck car's CarTotals, leave an impact
 * sound, then destroy the bullet. The metal sound takes another path, as a flag that Update serves
 * and lowers, so one request gives one sound.
 */
#include "combat/Bullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "scene/OneShotSound.h"
#include "traffic/CarScript.h"

namespace game {

void Bullet::Start() {
    BulletAudio = GetComponent<eng::AudioSource>();
}

void Bullet::Update() {
    if (!PlayBulletInMetalAudio) {
        return;
    }
    BulletInMetalSoundObject =
        OneShotSound::Play(GetGameObject().GetScene(), "BulletInMetalSound", GetTransform().Position(),
                           BulletInMetalSound, cMetalMinDistance);
    PlayBulletInMetalAudio = false;
}

void Bullet::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject == nullptr) {
        return;
    }
    eng::GameObject& other = *collision.gameObject;
    const std::string& name = other.Name();
    if (name == "Car" || name == "Car(Clone)" || name == "CarCollider" || name == "Cars") {
        CarScript* car = other.GetComponentInParent<CarScript>();
        // A car at zero or below takes no more damage, but the last hit may pass zero: 5 left with
        // GunDamge 10 gives -5.
        if (car != nullptr && car->CarTotals > 0.0f) {
            car->CarTotals -= static_cast<float>(GunDamge);
        }
    }
    eng::Scene& scene = GetGameObject().GetScene();
    // A hit on the AIVehicle layer makes no impact sound here, though the damage above still
    // applies.
    if (other.Layer() != eng::LayerMask::NameToLayer("AIVehicle")) {
        BulletSoundObject = OneShotSound::Play(scene, "BulletSound", GetTransform().Position(), BulletSound,
                                               cImpactMinDistance);
    }
    if (GetGameObject().Name() != "RealBullet") {
        scene.Destroy(&GetGameObject());
    }
}

} // namespace game
