// A pedestrian: walks a waypoint loop, sleeps far from the player, falls when hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class Animation;
class BoxCollider;
class GameObject;
} // namespace eng

namespace game {

/// The behaviour of one pedestrian (spawned or placed in the scene).
class CharacterAnimation : public eng::Component {
public:
    eng::Ref<eng::GameObject> Character;
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::Animation> CharacterMoveAnimation;
    float MovingForce = 100.0f;
    float AnimationSpeed = 1.0f;
    /// A shot or missile hit waiting to be applied.
    bool PedestrianHit = false;
    /// Knocked over.
    bool StartHitTimer = false;
    float HitTimer = 0.0f;
    /// The visible body (the first child).
    eng::Ref<eng::GameObject> Object;
    float DistanceTimer = 0.0f;
    bool SetDistance = false;
    bool SetWaypoints = false;
    eng::Ref<eng::GameObject> WaypointsObject;
    std::vector<eng::Ref<eng::BoxCollider>> Waypoints;
    int CurrentWaypoint = 0;
    float WaypointTimer = 0.0f;
    /// Wake-up radius around the player.
    int Distance = 0;

    /// Within this distance of the player a walking pedestrian casts a shadow.
    static constexpr float cShadowRadius = 15.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    static void Register();

private:
    /// Whether the body's renderers are on.
    bool MeshShown() const;
    void SetAwake(bool awake, float distance);
    void KnockOver(bool push);
    void LookAtWaypoint();
};

} // namespace game
