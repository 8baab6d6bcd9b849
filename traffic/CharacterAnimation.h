// A pedestrian: walks a waypoint loop, sleeps far from the player, falls when hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>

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
    /// Layers whose solid colliders a loop walker steps round instead of walking into (scene-set).
    uint32_t ObstacleLayers = ~0u;

    /// Within this distance of the player a walking pedestrian casts a shadow.
    static constexpr float cShadowRadius = 15.0f;
    /// How often a loop walker looks at the way ahead, in seconds.
    static constexpr float cProbeInterval = 0.1f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    static void Register();

private:
    /// Whether the body's renderers are on.
    bool MeshShown() const;
    void SetAwake(bool awake, float distance);
    /// Falls: rotation free, the walk cycle and the walking stopped.
    void KnockOver();
    /// Falls with a push away from a point (the shooter, the missile).
    void Shove(const eng::Vector3& from);
    void LookAtWaypoint();
    /// Whether a body of the walker's size fits in the space just ahead along a flat direction.
    bool WayClear(const eng::Vector3& direction) const;
    /// Steps round whatever stands between the walker and its waypoint: heads for the waypoint when the
    /// way there is free, else keeps a clear heading or turns aside to a free one, else waits.
    void Steer();

    float mProbeTimer = 0.0f;
    bool mDetouring = false;
    bool mBlocked = false;
    /// -1 while stepping round to the left, 1 to the right.
    float mDetourSide = -1.0f;
};

} // namespace game
