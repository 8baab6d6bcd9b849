// Missile and explosion templates for the helicopter's launcher.
#include "world/models/MissileTemplates.h"

#include "combat/Explosion.h"
#include "combat/MissileScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"

namespace world {

namespace {

/// The capsule collider's axis index for Z.
constexpr int cAlongZ = 2;

} // namespace

// The function-local static is built on the first call and returned by later ones, so every
// missile refers to the same explosion template.
eng::PrefabRef MissileTemplates::Explosion() {
    static const eng::PrefabRef explosion = std::make_shared<eng::Prefab>("Explosion", [](eng::Scene& s) {
        eng::GameObject* blast = s.CreateGameObject("Explosion");
        blast->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Explosion)->Play();
        auto* sound = blast->AddComponent<eng::AudioSource>();
        sound->SetClip(eng::SoundBank::Get("Explosion"));
        sound->SetSpatialBlend(1.0f);
        sound->SetPlayOnAwake(true);
        blast->AddComponent<game::Explosion>();
        return blast;
    });
    return explosion;
}

// Each call makes a new template, unlike Explosion(). `name` goes to the prefab alone: the recipe
// captures nothing and creates its object as "Missile" whichever side it is for.
eng::PrefabRef MissileTemplates::Missile(const char* name) {
    return std::make_shared<eng::Prefab>(name, [](eng::Scene& s) {
        eng::GameObject* missile = s.CreateGameObject("Missile");
        auto* body = missile->AddComponent<eng::Rigidbody>();
        body->SetMass(0.05f);
        // Without gravity the missile keeps the line it is pushed along. Continuous detection
        // matters because a body this small and fast could otherwise skip past a thin collider
        // between two physics steps.
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        auto* hull = missile->AddComponent<eng::CapsuleCollider>();
        hull->SetRadius(cRadius);
        hull->SetHeight(cLength);
        hull->SetDirection(cAlongZ);
        // The second collider must be a trigger: as a solid one, this 1.5 m sphere would bump into
        // things long before the 0.08 m hull touched them.
        auto* reach = missile->AddComponent<eng::SphereCollider>();
        reach->SetRadius(cBlastReach);
        reach->SetIsTrigger(true);
        // The capsule mesh stands along Y; its child lays it along the flight.
        eng::GameObject* look = s.CreateGameObject("MissileBody", &missile->GetTransform());
        // Only the look is turned. Turning the missile itself would take its +Z and the collider's
        // axis away from the flight direction.
        look->GetTransform().SetLocalRotation(eng::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        look->AddComponent<eng::MeshFilter>(eng::PrimitiveMesh::Capsule(cRadius, cLength));
        look->AddComponent<eng::MeshRenderer>(
            std::make_shared<eng::Material>("Missile", eng::Color(0.85f, 0.85f, 0.8f, 1.0f)));
        missile->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Smoke)->Play();
        missile->AddComponent<game::MissileScript>()->Explosion = Explosion();
        return missile;
    });
}

} // namespace world
