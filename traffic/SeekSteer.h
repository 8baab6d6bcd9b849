// The driver of a traffic car: follows the waypoint graph, switches physics and drawing by distance to the
// player, and stops and restarts around the player and other cars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "flags/SeekSteer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
class WheelCollider;
} // namespace eng

namespace game {

class CarScript;
class RotateWheels;
class Waypoint;

/// Moves a traffic car kinematically from waypoint to waypoint. Near the player the car is a physical
/// body; between 20 and 100 units it is kinematic; beyond 100 it is hidden, touches nothing and jumps
/// from node to node. Note the crossed names: `CarCollider` is the box of child "PlayerCol" and
/// `PlayerCol` the box of child "CarCollider".
class SeekSteer : public eng::Component, public flags::SeekSteer {
public:
    float damping = 0.1f;
    float Speed = 0.5f;
    /// Smoothed travel vector (not unit length).
    eng::Vector3 CurrentDirection;
    eng::Vector3 TargetDirection;
    eng::Ref<eng::GameObject> Vehicle;
    eng::Ref<eng::BoxCollider> CarCollider;
    eng::Ref<eng::BoxCollider> WheelColliders;
    eng::Ref<eng::BoxCollider> PlayerCol;
    eng::Ref<eng::BoxCollider> EnterArea;
    eng::Ref<eng::BoxCollider> EnterPos;
    /// The parent of every waypoint; set in the scene or by the spawner.
    eng::Ref<eng::GameObject> WaypointsObject;
    /// Yaw reference for wheel-physics steering (child "Audio Source").
    eng::Ref<eng::Transform> RotationCube;
    /// Under traffic control.
    bool Drive = false;
    /// May move now.
    bool CanDrive = false;
    /// Frozen by the boarding sequence.
    bool EnterCar = false;
    float CalculateTimer = 0.0f;
    /// Contacts: [0] the player's zone, [1] the player on foot, [2] a player-driven or mission car,
    /// [3] another traffic car.
    std::array<bool, 4> InArea{};
    bool Accelerate = false;
    /// Speed multiplier 0..1.
    float Acceleration = 0.0f;
    std::vector<eng::Ref<Waypoint>> NewWaypointsX;
    eng::Ref<eng::Transform> CurrentWaypointNew;
    eng::Ref<eng::Transform> NextWaypointNew;
    /// The successor list of `CurrentWaypointNew`'s node itself (later links are seen); null before the
    /// first choice.
    const std::vector<eng::Ref<eng::Transform>>* WaypointsList = nullptr;
    /// Scene: draw the start node among the first five only.
    bool SpawnNearPlayer = false;
    eng::Ref<eng::Transform> Player;
    float ColliderTimer = 0.0f;
    /// Occluders of the line-of-sight test.
    uint32_t Buildings = 0;
    float Distance = 0.0f;
    /// The spawner chose `CurrentWaypointNew`.
    bool SetSpawn = false;
    /// Wheel-physics mode, between nodes marked `Waypoint1`.
    bool UpWaypoint = false;
    /// Far mode: frozen, hidden, jumping from node to node.
    bool SetCarPos = false;
    float CarPosTimer = 0.0f;
    bool StartShowTimer = false;
    float ShowTimer = 0.0f;
    /// Snap onto the road in the next frame.
    bool SetPosY = false;
    /// Hidden for distance and may be shown again.
    bool CanShowCar = false;
    /// 1 while the mesh renderers are on.
    int Visible = 0;
    /// 1 while the rigid body is kinematic without gravity.
    int RigidInt = 0;
    float CollisionsTimer = 0.0f;
    float VisibilityTimer = 0.0f;
    /// Consecutive view checks that found the car outside the camera's cone.
    int VisibleInt = 0;
    eng::Ref<eng::Transform> CameraTransform;
    /// The mission target car: never removed by the view check.
    bool MissionCar = false;

    static constexpr float cNearDistance = 20.0f;
    static constexpr float cFarDistance = 100.0f;

    /// Chooses `NextWaypointNew` among the successors of `CurrentWaypointNew`.
    void GetNextWaypoint();
    /// Applies the collider and body mode for a distance to the player.
    void SetCarColliders(float distance);
    /// The view check: removes a car that stays outside the camera's cone or out of sight.
    void GetVisibility();
    /// The far part of the view check.
    void GetVisibility1();
    /// True when the player can see the position past the `Buildings` layers.
    bool IsVisible(const eng::Vector3& position) const;
    /// The stuck check of a standing car with a contact.
    void GetCollisions();
    /// Destroys the car and lowers the spawner's live count; a second call in the same frame does nothing.
    void RemoveCar();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    static void Register();

private:
    bool AnyContact() const;
    void SetRenderersEnabled(bool enabled);
    void SetWheelCollidersEnabled(bool enabled);
    void MakeKinematic();
    void MakeDynamicIfShown();
    void UpdateDistance();
    void SnapToRoad();
    void Steer(float dt);
    void CheckArrival(float dt);
    void StopProcedure();
    void RestartProcedure();
    void AheadProbe();
    void MeetTrafficCar(eng::Collider& other);
    void LeaveTrafficCar(eng::Collider& other);
    static void SetBoxSize(const eng::Ref<eng::BoxCollider>& box, const eng::Vector3& size);

    eng::Rigidbody* mBody = nullptr;
    CarScript* mCarScript = nullptr;
    eng::Ref<RotateWheels> mSpin;
    std::vector<eng::Ref<eng::MeshRenderer>> mRenderers;
    std::vector<eng::Ref<eng::WheelCollider>> mWheels;
    bool mRemoved = false;
};

} // namespace game
