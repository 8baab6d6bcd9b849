/*
 * Hangs a trigger sphere on the player as a child object, with a kinematic, gravity-free body so
 * that physics forces do not pull it away from its parent.
 */
#include "world/places/PlayerArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace world {

eng::GameObject& PlayerArea::Build(eng::GameObject& player) {
    eng::GameObject& zone = *player.GetScene().CreateGameObject("PlayerArea", &player.GetTransform());
    zone.SetTag("PlayerArea");
    // Read once, so the player's layer must be set before this call.
    zone.SetLayer(player.Layer());
    zone.GetTransform().SetLocalPosition(eng::Vector3(0.0f, cHeight, 0.0f));
    auto* sphere = zone.AddComponent<eng::SphereCollider>();
    sphere->SetRadius(cRadius);
    sphere->SetIsTrigger(true);
    auto* body = zone.AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return zone;
}

} // namespace world
