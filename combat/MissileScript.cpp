/*
 * Handles two kinds of contact: trigger entries hurt whatever the missile passes through, while
 * the first solid collision leaves a blast and removes the missile. The two handlers work
 * independently, and only the collision path reads or sets Exploded.
 */
#include "combat/MissileScript.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "traffic/CarScript.h"
#include "traffic/CharacterAnimation.h"

namespace game {

void MissileScript::Start() {
    Missile = &GetGameObject();
}

void MissileScript::OnCollisionEnter(const eng::Collision& collision) {
    if (Exploded) {
        return;
    }
    const eng::Vector3 point =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    eng::Scene& scene = GetGameObject().GetScene();
    if (Explosion) {
        if (eng::GameObject* blast = Explosion->Instantiate(scene, point, eng::Quaternion::Identity())) {
            // The blast is a separate scene object, so it outlasts the missile and needs its own
            // delayed removal.
            scene.Destroy(blast, cExplosionLife);
        }
    }
    scene.Destroy(Missile ? Missile.Get() : &GetGameObject());
    Exploded = true;
}

void MissileScript::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& object = other.GetGameObject();
    const std::string& name = object.Name();
    // Matching is by exact object name, so a car object under another name takes no damage.
    if (name == "Car" || name == "Car(Clone)" || name == "CarCollider") {
        CarScript* car = object.GetComponentInParent<CarScript>();
        // A car at or below zero is left alone, but the last hit can overshoot: 100 minus 300
        // leaves -200.
        if (car != nullptr && car->CarTotals > 0.0f) {
            car->CarTotals -= cCarDamage;
        }
    }
    if (name == "Audience") {
        if (auto* walker = object.GetComponentInParent<CharacterAnimation>()) {
            walker->PedestrianHit = true;
        }
    }
}

void MissileScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("MissileScript", "Exploded", &MissileScript::Exploded);
}

} // namespace game
