/*
 * Polls a developer key each frame and launches a timed copy of the bullet template from the last
 * known muzzle position.
 */
#include "combat/GunFire.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void GunFire::Update() {
    if (BulletsLocation) {
        BulletLocation = BulletsLocation->GetTransform().Position();
    }
    if (!eng::Input::GetDevKeyDown(eng::KeyCode::T) || !Bullet) {
        return;
    }
    eng::Scene& scene = GetGameObject().GetScene();
    eng::GameObject* shot = Bullet->Instantiate(scene, BulletLocation, eng::Quaternion::Identity());
    if (shot == nullptr) {
        return;
    }
    if (auto* body = shot->GetComponent<eng::Rigidbody>()) {
        // Turns a velocity along local z into world space, so the shot follows this object's
        // facing and not the muzzle's.
        body->SetVelocity(GetTransform().TransformDirection(eng::Vector3(0.0f, 0.0f, BulletSpeed)));
    }
    // Removes the shot after 3 s even if it has hit nothing.
    scene.Destroy(shot, cBulletLife);
}

void GunFire::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GunFire", "BulletSpeed", &GunFire::BulletSpeed);
    registry.Field("GunFire", "BulletLocation", &GunFire::BulletLocation);
}

} // namespace game
