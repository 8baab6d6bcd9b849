/*
 * Checks the player's place every frame and corrects it on the spot, keeping no state between
 * frames but the player reference. A parent on the player's transform means he is riding, and then
 * HoldVehicle clamps the vehicle. Otherwise he is moved back to land by a ray cast from above.
 * Both paths take their limits from Inside.
 */
#include "game/ShoreRescue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using eng::Vector3;

namespace {

/// The ground under a rescue point is looked for from this high up.
constexpr float cSearchHeight = 500.0f;
/// A rescued player is put down this far above the ground and falls the rest.
constexpr float cDropHeight = 0.1f;
/// In the water means this far below the surface.
constexpr float cUnderwater = 0.3f;

} // namespace

void ShoreRescue::Start() {
    if (Player == nullptr) {
        Player = eng::GameObject::Find("Player");
    }
}

void ShoreRescue::Update() {
    eng::GameObject* player = Player.Get();
    if (player == nullptr) {
        return;
    }
    // While boarding, driving, flying or leaving, the player rides with the vehicle.
    if (eng::Transform* parent = player->GetTransform().Parent()) {
        HoldVehicle(parent->GetGameObject());
        return;
    }
    if (!player->ActiveSelf()) {
        return;
    }
    const Vector3 at = player->GetTransform().Position();
    const bool ashore = at.x >= MinX && at.x <= MaxX && at.z >= MinZ && at.z <= MaxZ;
    // With SeaLevel 0, a height of -0.2 still counts as ashore and -0.4 does not.
    if (ashore && at.y >= SeaLevel - cUnderwater) {
        return;
    }
    Vector3 land = Inside(at, cInland);
    land.y = cSearchHeight;
    eng::RaycastHit hit;
    // The ray covers 1000 units, from 500 down to -500, and ignores triggers, so a marker's volume
    // isn't taken for ground.
    if (eng::Physics::Raycast(land, Vector3::Down(), hit, 2.0f * cSearchHeight,
                              eng::Physics::cDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore)) {
        // A hit on the sea bed is raised to the surface; otherwise he would be under water again
        // next frame.
        land.y = eng::Mathf::Max(hit.point.y, SeaLevel) + cDropHeight;
    } else {
        land.y = SeaLevel + cDropHeight;
    }
    player->GetTransform().SetPosition(land);
    if (auto* body = player->GetComponent<eng::Rigidbody>()) {
        body->SetVelocity(Vector3::Zero());
    }
}

// The land must be wider than twice the margin, or the clamp's limits cross.
Vector3 ShoreRescue::Inside(const Vector3& at, float margin) const {
    return Vector3(eng::Mathf::Clamp(at.x, MinX + margin, MaxX - margin), at.y,
                   eng::Mathf::Clamp(at.z, MinZ + margin, MaxZ - margin));
}

void ShoreRescue::HoldVehicle(eng::GameObject& vehicle) {
    auto* body = vehicle.GetComponent<eng::Rigidbody>();
    if (body == nullptr) {
        return;
    }
    const Vector3 at = vehicle.GetTransform().Position();
    const Vector3 held = Inside(at, cVehicleReach);
    if (held.x == at.x && held.z == at.z) {
        return;
    }
    Vector3 velocity = body->Velocity();
    // Just the clamped axis loses its speed, so the vehicle can still slide along the edge.
    if (held.x != at.x) {
        velocity.x = 0.0f;
    }
    if (held.z != at.z) {
        velocity.z = 0.0f;
    }
    vehicle.GetTransform().SetPosition(held);
    body->SetVelocity(velocity);
}

void ShoreRescue::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("ShoreRescue", "MinX", &ShoreRescue::MinX);
    registry.Field("ShoreRescue", "MaxX", &ShoreRescue::MaxX);
    registry.Field("ShoreRescue", "MinZ", &ShoreRescue::MinZ);
    registry.Field("ShoreRescue", "MaxZ", &ShoreRescue::MaxZ);
}

} // namespace game
