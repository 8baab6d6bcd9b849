/*
 * Moves one pedestrian, either round a list of waypoints or straight ahead between turn markers,
 * and makes it fall when something hits it. Update checks the player's distance every two seconds
 * and wakes the pedestrian or puts it to sleep through SetAwake; on a waypoint loop Steer picks
 * the heading and Update takes the step. StartHitTimer divides walking from lying: once a shot,
 * missile, car or building sets it, walking stops and a countdown leads to removal. KnockOver and
 * Shove do not set it, so the code that calls them has to.
 */
#include "traffic/CharacterAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using eng::Vector3;

namespace {

/// The probe ahead: two spheres stacked over a point a little in front of the feet, together as wide as
/// the walker's box and covering it from ankle to above the shoulder.
constexpr float cProbeReach = 0.55f;
// Centred at 0.45 and 1.05, the spheres span heights 0.15 to 0.75 and 0.75 to 1.35, so they meet
// without a gap; a change of radius needs new heights.
constexpr float cProbeRadius = 0.3f;
constexpr float cProbeHeights[] = {0.45f, 1.05f};
/// How far aside a blocked walker turns to look for a way round, in degrees: never back the way it came.
constexpr float cSidesteps[] = {60.0f, 90.0f};
/// A shot or a missile shoves the walker at chest height, away from where it came from: a change of
/// speed rather than a force, so that it topples a person of any weight the way a car's hit does.
constexpr float cShoveSpeed = 3.0f;
constexpr float cShoveLift = 1.0f;
constexpr float cShoveHeight = 1.4f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v.Normalized();
}

} // namespace

void CharacterAnimation::Start() {
    Character = &GetGameObject();
    Player = eng::GameObject::Find("Player");
    HitTimer = 5.0f;
    CharacterMoveAnimation = GetComponent<eng::Animation>();
    if (CharacterMoveAnimation != nullptr) {
        if (eng::AnimationState* walk = CharacterMoveAnimation->GetState("Animation")) {
            walk->speed = AnimationSpeed;
        }
    }
    eng::Transform& self = GetGameObject().GetTransform();
    Object = self.ChildCount() > 0 ? &self.GetChild(0)->GetGameObject() : nullptr;
    SetDistance = true;
    if (SetWaypoints && WaypointsObject != nullptr) {
        Waypoints.clear();
        for (eng::BoxCollider* box : WaypointsObject->GetComponentsInChildren<eng::BoxCollider>(true)) {
            Waypoints.emplace_back(box);
        }
        if (CurrentWaypoint >= static_cast<int>(Waypoints.size())) {
            CurrentWaypoint = 0;
        }
        LookAtWaypoint();
    }
    // Each pedestrian draws its own radius from 50 to 79, so a group does not wake or fall asleep
    // all at the same distance.
    Distance = eng::Random::Range(50, 80);
}

void CharacterAnimation::LookAtWaypoint() {
    if (CurrentWaypoint < 0 || CurrentWaypoint >= static_cast<int>(Waypoints.size())) {
        return;
    }
    const eng::BoxCollider* target = Waypoints[static_cast<size_t>(CurrentWaypoint)].Get();
    if (target != nullptr) {
        GetGameObject().GetTransform().LookAt(target->GetGameObject().GetTransform().Position());
    }
}

// The direction must be flat and of unit length, because it is multiplied by the reach. The result
// list is static and shared by all walkers, which saves allocations but ties the method to one
// thread at a time. The walker's own colliders are skipped by object, so a collider on a child
// object in these layers would count as an obstacle.
bool CharacterAnimation::WayClear(const Vector3& direction) const {
    const Vector3 ahead = GetGameObject().GetTransform().Position() + direction * cProbeReach;
    static std::vector<eng::Collider*> found;
    for (float height : cProbeHeights) {
        eng::Physics::OverlapSphereNonAlloc(ahead + Vector3(0.0f, height, 0.0f), cProbeRadius, found,
                                            ObstacleLayers, eng::QueryTriggerInteraction::Ignore);
        for (const eng::Collider* collider : found) {
            if (&collider->GetGameObject() != &GetGameObject()) {
                return false;
            }
        }
    }
    return true;
}

// Needs a list that is not empty and an index inside it; Update makes sure of both before the
// call.
void CharacterAnimation::Steer() {
    eng::Transform& self = GetGameObject().GetTransform();
    const eng::BoxCollider* target = Waypoints[static_cast<size_t>(CurrentWaypoint)].Get();
    const Vector3 toTarget = target != nullptr
                                 ? Flat(target->GetGameObject().GetTransform().Position() - self.Position())
                                 : Vector3();
    const Vector3 heading = Flat(self.Forward());
    mBlocked = false;
    // A missing waypoint, or one straight above or below, gives a zero direction and counts as a
    // free way. The walker turns back to its waypoint here just once, when a detour ends.
    if (toTarget == Vector3::Zero() || WayClear(toTarget)) {
        if (mDetouring) {
            mDetouring = false;
            LookAtWaypoint();
        }
        return;
    }
    // While the direct way stays blocked, a detour under way holds its heading as long as that is
    // clear, which avoids a fresh turn at each probe.
    if (mDetouring && WayClear(heading)) {
        return;
    }
    // A detour keeps to the side it started on, so that the walker follows an obstacle's edge round.
    if (!mDetouring) {
        mDetourSide = -1.0f;
    }
    // Angles are taken from the line to the waypoint, not from the present heading. With side -1
    // the order is -60, -90, 60, 90 degrees, so the side in use is given up only when both its
    // turns are blocked.
    for (float side : {mDetourSide, -mDetourSide}) {
        for (float turn : cSidesteps) {
            const Vector3 aside = eng::Quaternion::Euler(0.0f, side * turn, 0.0f) * toTarget;
            if (WayClear(aside)) {
                self.SetRotation(eng::Quaternion::LookRotation(aside));
                mDetouring = true;
                mDetourSide = side;
                return;
            }
        }
    }
    // All four turns are blocked: Update skips the step until a later probe finds a way.
    mBlocked = true;
}

bool CharacterAnimation::MeshShown() const {
    if (Object == nullptr) {
        return false;
    }
    // The first renderer speaks for all, as SetAwake switches them together.
    const auto renderers = Object->GetComponentsInChildren<eng::MeshRenderer>(true);
    return !renderers.empty() && renderers.front()->Enabled();
}

void CharacterAnimation::SetAwake(bool awake, float distance) {
    if (Object != nullptr) {
        for (eng::MeshRenderer* renderer : Object->GetComponentsInChildren<eng::MeshRenderer>(true)) {
            renderer->SetEnabled(awake);
            if (awake) {
                renderer->SetCastShadows(distance < cShadowRadius);
            }
        }
    }
    if (CharacterMoveAnimation != nullptr) {
        CharacterMoveAnimation->SetEnabled(awake);
    }
    if (auto* box = GetComponent<eng::BoxCollider>()) {
        box->SetEnabled(awake);
    }
    // With its box off the body would drop through the ground, so gravity goes off too and the
    // body is held kinematic until the pedestrian wakes.
    if (auto* body = GetComponent<eng::Rigidbody>()) {
        body->SetUseGravity(awake);
        body->SetIsKinematic(!awake);
    }
}

void CharacterAnimation::KnockOver() {
    if (auto* body = GetComponent<eng::Rigidbody>()) {
        body->SetFreezeRotation(false);
    }
    if (CharacterMoveAnimation != nullptr) {
        CharacterMoveAnimation->SetEnabled(false);
    }
    MovingForce = 0.0f;
    AnimationSpeed = 0.0f;
}

void CharacterAnimation::Shove(const Vector3& from) {
    // Comes first so that a pedestrian without a rigid body still stops walking, even though it
    // gets no push.
    KnockOver();
    auto* body = GetComponent<eng::Rigidbody>();
    if (body == nullptr) {
        return;
    }
    const Vector3 at = GetGameObject().GetTransform().Position();
    Vector3 away = at - from;
    away.y = 0.0f;
    // Closer than 0.01 horizontally (1e-4 is a squared length) there is no usable direction, so
    // the push goes along the world's z.
    away = away.SqrMagnitude() > 1e-4f ? away.Normalized() : Vector3::Forward();
    body->AddForceAtPosition(away * cShoveSpeed + Vector3::Up() * cShoveLift,
                             at + Vector3(0.0f, cShoveHeight, 0.0f), eng::ForceMode::VelocityChange);
}

void CharacterAnimation::Update() {
    const float dt = eng::Time::DeltaTime();
    eng::Transform& self = GetGameObject().GetTransform();
    // With the default of zero the first check comes in the first frame, and the next ones follow
    // every 2 seconds. Without a player no check is made, and SetDistance keeps the true that
    // Start gave it.
    DistanceTimer -= dt;
    if (DistanceTimer <= 0.0f && Player != nullptr) {
        DistanceTimer = 2.0f;
        const float d = Vector3::Distance(Player->GetTransform().Position(), self.Position());
        if (d < static_cast<float>(Distance)) {
            if (!MeshShown()) {
                SetAwake(true, d);
            } else if (Object != nullptr) {
                for (eng::MeshRenderer* renderer : Object->GetComponentsInChildren<eng::MeshRenderer>(true)) {
                    renderer->SetCastShadows(d < cShadowRadius);
                }
            }
            SetDistance = true;
        } else {
            if (MeshShown()) {
                SetAwake(false, d);
            }
            SetDistance = false;
        }
    }
    if (SetWaypoints && !StartHitTimer && SetDistance && eng::Time::TimeScale() >= 1.0f) {
        // The index is a registered value that anyone may write: one outside the loop starts it again.
        if (CurrentWaypoint < 0 || CurrentWaypoint >= static_cast<int>(Waypoints.size())) {
            CurrentWaypoint = 0;
        }
        WaypointTimer -= dt;
        // Arrival is tested every half second; after an arrival the next test waits 10 seconds.
        // The index wraps round: in a loop of 4, waypoint 3 is followed by 0.
        if (WaypointTimer <= 0.0f && !Waypoints.empty()) {
            const eng::BoxCollider* target = Waypoints[static_cast<size_t>(CurrentWaypoint)].Get();
            const bool arrived =
                target != nullptr &&
                Vector3::Distance(self.Position(), target->GetGameObject().GetTransform().Position()) < 0.5f;
            if (arrived) {
                CurrentWaypoint = (CurrentWaypoint + 1) % static_cast<int>(Waypoints.size());
                LookAtWaypoint();
                WaypointTimer = 10.0f;
            } else {
                WaypointTimer = 0.5f;
            }
        }
        mProbeTimer -= dt;
        // Steer indexes the list directly, so an empty one must not reach it. Between probes
        // mBlocked keeps its last answer.
        if (mProbeTimer <= 0.0f && !Waypoints.empty()) {
            mProbeTimer = cProbeInterval;
            Steer();
        }
        if (!mBlocked) {
            self.SetPosition(self.Position() + self.Forward() * (MovingForce / 50.0f));
        }
    } else if (!SetWaypoints && !StartHitTimer && SetDistance) {
        self.SetPosition(self.Position() + self.Forward() * (MovingForce * dt));
    }
    // PedestrianHit is a one-time request: it is cleared after the push, and StartHitTimer carries
    // the state from here on.
    if (PedestrianHit) {
        // Shots come from the player; a hit raised with nobody to blame pushes along the world's z.
        Shove(Player != nullptr ? Player->GetTransform().Position() : self.Position() - Vector3::Forward());
        PedestrianHit = false;
        StartHitTimer = true;
    }
    if (StartHitTimer) {
        HitTimer -= dt;
        if (HitTimer < 0.0f) {
            // When the countdown ends, the pedestrian is removed if the player is more than 15
            // away or does not exist; otherwise another 5 seconds begin, so the body does not
            // vanish beside the player.
            const bool far = Player == nullptr ||
                             Vector3::Distance(Player->GetTransform().Position(), self.Position()) > 15.0f;
            if (far) {
                eng::Object::Destroy(&GetGameObject());
            } else {
                HitTimer = 5.0f;
            }
        }
    }
}

void CharacterAnimation::OnTriggerEnter(eng::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    eng::Transform& self = GetGameObject().GetTransform();
    if (name == "TurnRight") {
        self.Rotate(Vector3(0.0f, 90.0f, 0.0f), eng::Space::World);
    } else if (name == "TurnLeft") {
        self.Rotate(Vector3(0.0f, -90.0f, 0.0f), eng::Space::World);
    } else if (name == "Missile R(Clone)" || name == "Missile L(Clone)") {
        Shove(other.GetGameObject().GetTransform().Position());
        StartHitTimer = true;
        // The missile's hit has been dealt with in full, so a pending PedestrianHit is dropped;
        // otherwise Update would shove a second time.
        PedestrianHit = false;
    }
}

void CharacterAnimation::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject == nullptr) {
        return;
    }
    const eng::GameObject& other = *collision.gameObject;
    const bool car =
        other.CompareTag("PlayerCar") || other.CompareTag("AICars") || other.CompareTag("MissionCar");
    const bool building = collision.collider != nullptr && collision.collider->GetGameObject().Layer() ==
                                                               eng::LayerMask::NameToLayer("Building");
    // There is no shove here: the collision itself supplies the push once KnockOver has freed the
    // rotation.
    if (car || building) {
        KnockOver();
        StartHitTimer = true;
    }
}

void CharacterAnimation::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CharacterAnimation", "MovingForce", &CharacterAnimation::MovingForce);
    registry.Field("CharacterAnimation", "AnimationSpeed", &CharacterAnimation::AnimationSpeed);
    registry.Field("CharacterAnimation", "PedestrianHit", &CharacterAnimation::PedestrianHit);
    registry.Field("CharacterAnimation", "StartHitTimer", &CharacterAnimation::StartHitTimer);
    registry.Field("CharacterAnimation", "HitTimer", &CharacterAnimation::HitTimer);
    registry.Field("CharacterAnimation", "DistanceTimer", &CharacterAnimation::DistanceTimer);
    registry.Field("CharacterAnimation", "SetDistance", &CharacterAnimation::SetDistance);
    registry.Field("CharacterAnimation", "SetWaypoints", &CharacterAnimation::SetWaypoints);
    registry.Field("CharacterAnimation", "CurrentWaypoint", &CharacterAnimation::CurrentWaypoint);
    registry.Field("CharacterAnimation", "WaypointTimer", &CharacterAnimation::WaypointTimer);
    registry.Field("CharacterAnimation", "Distance", &CharacterAnimation::Distance);
}

} // namespace game
