/*
 * Gives the player a test gun: a holder object at waist height, a muzzle object ahead of it, and a
 * GunFire component on the holder that receives the muzzle, the speed and the bullet prefab. The
 * prefab is a recipe whose function assembles a bullet in the scene it is handed, so Build itself
 * creates no bullet. Repeated builds share that one recipe.
 */
#include "world/kinds/BulletLauncher.h"

#include "combat/Bullet.h"
#include "combat/GunFire.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "world/kinds/CarKit.h"
#include "world/models/ModelCache.h"

namespace world {

using eng::Vector3;

namespace {

// Sizes both the drawn sphere and its collider, so what is seen and what hits stay equal.
constexpr float cBulletRadius = 0.04f;
/// Waist height, and far enough ahead that a shot clears the player's own capsule.
const Vector3 cHolder(0.0f, 1.0f, 0.0f);
// Local to the holder, so in the player's space the muzzle lies at (0, 1, 0.6).
const Vector3 cMuzzle(0.0f, 0.0f, 0.6f);

} // namespace

eng::GameObject* BulletLauncher::Build(eng::Scene& scene, eng::GameObject& player) {
    eng::GameObject* holder = scene.CreateGameObject("BulletLauncher", &player.GetTransform());
    holder->GetTransform().SetLocalPosition(cHolder);
    eng::GameObject* muzzle = scene.CreateGameObject("BulletsLocation", &holder->GetTransform());
    muzzle->GetTransform().SetLocalPosition(cMuzzle);
    auto* launcher = holder->AddComponent<game::GunFire>();
    launcher->Bullet = BulletTemplate();
    launcher->BulletsLocation = muzzle;
    launcher->BulletSpeed = cBulletSpeed;
    return holder;
}

eng::PrefabRef BulletLauncher::BulletTemplate() {
    // Made on the first call and shared from then on. The function captures nothing local, so it
    // stays valid after this call returns.
    static const eng::PrefabRef bullet = std::make_shared<eng::Prefab>("Bullet", [](eng::Scene& s) {
        eng::GameObject* shot = s.CreateGameObject("Bullet");
        shot->AddComponent<eng::MeshFilter>(
            ModelCache::MeshFor("Bullet", [] { return eng::PrimitiveMesh::Sphere(cBulletRadius, 8, 6); }));
        shot->AddComponent<eng::MeshRenderer>(ModelCache::MaterialFor(eng::Color(0.8f, 0.65f, 0.2f, 1.0f)))
            ->SetCastShadows(false);
        shot->AddComponent<eng::SphereCollider>()->SetRadius(cBulletRadius);
        auto* body = shot->AddComponent<eng::Rigidbody>();
        body->SetMass(0.02f);
        // In a step of 0.02 s, for example, a shot at 80 m/s covers 1.6 m, twenty times its own
        // width; plain stepping could carry it through a car door without a contact.
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        shot->AddComponent<eng::AudioSource>()->SetSpatialBlend(1.0f);
        auto* round = shot->AddComponent<game::Bullet>();
        round->CarBlownMaterial = CarKit::BurntMaterial();
        round->BulletSound = eng::SoundBank::Get("BulletHit");
        round->BulletInMetalSound = eng::SoundBank::Get("BulletHit");
        return shot;
    });
    return bullet;
}

} // namespace world
