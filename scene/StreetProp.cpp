#include "scene/StreetProp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void StreetProp::OnCollisionEnter(const eng::Collision& collision) {
    eng::Rigidbody* car = collision.rigidbody;
    if (Fallen || car == nullptr || car->IsKinematic() || car->Mass() < cVehicleMass) {
        return;
    }
    // The prop stood still, so the relative velocity is the car's own just before the hit.
    const eng::Vector3 before = collision.relativeVelocity;
    const eng::Vector3 along(before.x, 0.0f, before.z);
    if (along.Magnitude() < cGiveWaySpeed) {
        return;
    }
    Fallen = true;
    // The solver has already stopped the car against what was a fixed post; give back what a light
    // prop would have taken from it.
    car->SetVelocity(before * KeepShare);
    auto* body = GetGameObject().AddComponent<eng::Rigidbody>();
    body->SetMass(Mass);
    // Thrown a little faster than the car goes on, so that it clears the bumper and falls ahead of it.
    body->SetVelocity(along * (KeepShare + 0.2f) + eng::Vector3(0.0f, 1.5f, 0.0f));
    body->SetAngularVelocity(eng::Vector3::Cross(eng::Vector3::Up(), along.Normalized()) * cTipRate);
}

void StreetProp::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("StreetProp", "Fallen", &StreetProp::Fallen);
    registry.Field("StreetProp", "Mass", &StreetProp::Mass);
}

} // namespace game
