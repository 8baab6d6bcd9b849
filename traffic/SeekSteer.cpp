/*
 * Drives one traffic car along a graph of waypoints and does less work for it the farther away it
 * is. Update runs its stages in a fixed order: removal by view, colliders and physics by distance,
 * road snap, reveal, and then waiting, hopping between nodes or steering, with CheckArrival moving
 * on to the next node. Trigger events set the InArea entries, which hold the car; CanDrive is the
 * resulting permission. RigidInt and Visible mirror the body and the renderers, so a change to one
 * side has to update the other.
 */
#include "traffic/SeekSteer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "flags/CarSpawnScript.h"
#include "traffic/CarScript.h"
#include "traffic/Waypoint.h"
#include "vehicles/RotateWheels.h"

#include <algorithm>

namespace game {

using eng::Vector3;

namespace {

constexpr float cSinkBelowNode = 0.5f;
constexpr float cLookAhead = 7.0f;
constexpr float cArrivalDistance = 2.0f;
constexpr float cArrivalPeriod = 0.5f;
constexpr float cViewPeriod = 2.0f;
constexpr float cStuckPeriod = 3.0f;
constexpr float cRevealDelay = 0.1f;
constexpr float cViewCone = 0.3f;
constexpr float cSightLength = 150.0f;
constexpr float cSightNearCamera = 8.0f;
constexpr float cSnapLength = 10.0f;
/// The snap ray starts this far above the car, so that a car standing on the road (or a hair into it)
/// still finds the road under it.
constexpr float cSnapLift = 0.3f;
constexpr float cStandingDrag = 5.0f;
const Vector3 cSensorFull(1.0f, 1.0f, 1.0f);
const Vector3 cSensorShort(0.5f, 1.0f, 1.0f);

// A missing child, or one without a box, gives null, and the code that uses these boxes tests for
// that.
eng::BoxCollider* ChildBox(const eng::Transform& root, const char* name) {
    eng::Transform* child = root.Find(name);
    return child != nullptr ? child->GetGameObject().GetComponent<eng::BoxCollider>() : nullptr;
}

Waypoint* NodeOf(const eng::Ref<eng::Transform>& node) {
    return node ? node->GetGameObject().GetComponent<Waypoint>() : nullptr;
}

bool IsFlagged(const eng::Ref<eng::Transform>& node) {
    const Waypoint* waypoint = NodeOf(node);
    return waypoint != nullptr && waypoint->Waypoint1;
}

} // namespace

void SeekSteer::Start() {
    Drive = true;
    Speed = eng::Random::Range(0.5f, 0.7f);
    CanDrive = true;
    CalculateTimer = cArrivalPeriod;
    Acceleration = 1.0f;

    eng::Transform& self = GetTransform();
    // The child names are crossed: CarCollider holds the box of the child named PlayerCol, and
    // PlayerCol that of the child named CarCollider. Where this code looks up the PlayerCol child
    // of another car, it therefore gets the box which that car holds as CarCollider.
    CarCollider = ChildBox(self, "PlayerCol");
    PlayerCol = ChildBox(self, "CarCollider");
    WheelColliders = ChildBox(self, "Wheel Colliders");
    EnterArea = ChildBox(self, "EnterArea");
    EnterPos = ChildBox(self, "EnterPos");
    RotationCube = self.Find("Audio Source");

    Vehicle = &GetGameObject();
    CurrentDirection = self.Forward();

    mBody = GetComponent<eng::Rigidbody>();
    mCarScript = GetComponent<CarScript>();
    mSpin = GetComponentInChildren<RotateWheels>();
    mRenderers.clear();
    for (eng::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<eng::MeshRenderer>()) {
        // Parts that start hidden (the interior seen only while boarding) stay out of the distance toggle.
        if (renderer->Enabled()) {
            mRenderers.emplace_back(renderer);
        }
    }
    mWheels.clear();
    if (eng::Transform* group = self.Find("Wheel Colliders")) {
        for (eng::WheelCollider* wheel :
             group->GetGameObject().GetComponentsInChildren<eng::WheelCollider>(true)) {
            mWheels.emplace_back(wheel);
        }
    }

    NewWaypointsX.clear();
    if (WaypointsObject) {
        for (Waypoint* waypoint : WaypointsObject->GetComponentsInChildren<Waypoint>(true)) {
            NewWaypointsX.emplace_back(waypoint);
        }
    }
    // A car from the spawner already has its node. Others draw one: index 0 to 4 with
    // SpawnNearPlayer, else 1 up to the last. The clamp covers short lists, so a draw of 4 with 3
    // nodes gives index 2.
    if (!SetSpawn && !NewWaypointsX.empty()) {
        const int count = static_cast<int>(NewWaypointsX.size());
        const int index = SpawnNearPlayer ? eng::Random::Range(0, 5) : eng::Random::Range(1, count);
        if (Waypoint* start = NewWaypointsX[static_cast<size_t>(std::min(index, count - 1))].Get()) {
            CurrentWaypointNew = &start->GetTransform();
        }
    }
    if (CurrentWaypointNew) {
        self.SetPosition(CurrentWaypointNew->Position() - Vector3(0.0f, cSinkBelowNode, 0.0f));
        // A dead-end start node is its own next node, so the car stays there instead of losing its way.
        const Waypoint* start = NodeOf(CurrentWaypointNew);
        NextWaypointNew =
            start != nullptr && !start->NextCubes.empty() ? start->NextCubes[0] : CurrentWaypointNew;
        GetNextWaypoint();
        // On a dead end the car would turn to look straight up at its own node, so it keeps its
        // rotation instead.
        if (NextWaypointNew && NextWaypointNew.Get() != CurrentWaypointNew.Get()) {
            self.LookAt(NextWaypointNew->Position());
        }
    }

    CalculateDistance = true;
    Distance = Player ? Vector3::Distance(self.Position(), Player->Position()) : 0.0f;

    ColliderTimer = 1.0f;
    ShowTimer = 1.0f;
    // Both mirrors are read from the real state: 1 in RigidInt stands for a body without gravity,
    // 1 in Visible for a first renderer that is on.
    RigidInt = mBody != nullptr && !mBody->UseGravity() ? 1 : 0;
    const eng::MeshRenderer* first = GetGameObject().GetComponentInChildren<eng::MeshRenderer>();
    Visible = first != nullptr && first->Enabled() ? 1 : 0;
    CollisionsTimer = cStuckPeriod;
    eng::Camera* camera = eng::Camera::Main();
    CameraTransform = camera != nullptr ? &camera->GetTransform() : nullptr;
    SetPosY = true;
}

void SeekSteer::Update() {
    const float dt = eng::Time::DeltaTime();
    ColliderTimer -= dt;

    if (VisibilityTimer > 0.0f) {
        VisibilityTimer -= dt;
    } else {
        if (Distance > cNearDistance && !MissionCar) {
            GetVisibility();
            // A destroyed car must not be worked on further, so each stage that can remove it is
            // followed by this test.
            if (mRemoved) {
                return;
            }
        }
        VisibilityTimer = cViewPeriod;
    }

    if (CalculateDistance && ColliderTimer <= 0.0f) {
        UpdateDistance();
    }

    // The single box stands in for the wheel colliders. When CheckArrival switches the wheels off
    // on a car that is still dynamic, this turns the box back on so that something carries the
    // car. One wheel is enough to test, because they are switched together.
    if (WheelColliders && !WheelColliders->Enabled() && !mWheels.empty() && mWheels[0] &&
        !mWheels[0]->Enabled() && RigidInt == 0) {
        WheelColliders->SetEnabled(true);
    }

    if (SetPosY) {
        SnapToRoad();
        if (mRemoved) {
            return;
        }
    }

    // UpdateDistance starts this countdown. A revealed car needs a new road snap, since it was
    // moved from node to node while hidden, and clearing CanShowCar makes this happen once for
    // each stay beyond the far distance.
    if (StartShowTimer) {
        ShowTimer -= dt;
        if (ShowTimer <= 0.0f && CanShowCar) {
            if (Visible == 0) {
                SetRenderersEnabled(true);
                Visible = 1;
            }
            if (mBody != nullptr) {
                mBody->SetDetectCollisions(true);
            }
            StartShowTimer = false;
            ShowTimer = cRevealDelay;
            SetPosY = true;
            CanShowCar = false;
        }
    }

    if (!Drive || EnterCar) {
        return;
    }

    if (!CanDrive) {
        if (AnyContact()) {
            // The timer runs just while the contact lasts. After 3 seconds GetCollisions either
            // removes the car or grants it another 3.
            if (CollisionsTimer >= 0.0f) {
                CollisionsTimer -= dt;
            }
            if (CollisionsTimer < 0.0f) {
                GetCollisions();
                if (mRemoved) {
                    return;
                }
            }
        }
        const float speed = mBody != nullptr ? mBody->Velocity().Magnitude() : 0.0f;
        // Nearly still and with nothing in the way, the car asks CarScript to start it after 0.5
        // to 1 second. Testing StartDriveTimer keeps the delay from being drawn again each frame.
        if (speed < 1.0f && mCarScript != nullptr && !mCarScript->StartDriveTimer && !AnyContact()) {
            mCarScript->StartDriveTimer = true;
            mCarScript->DriveTimer = eng::Random::Range(0.5f, 1.0f);
        }
        return;
    }

    if (Accelerate) {
        // From 0 the ramp takes about 3.3 seconds at 0.3 a second.
        if (Acceleration < 1.0f) {
            Acceleration += 0.3f * dt;
        }
        if (Acceleration >= 1.0f) {
            Accelerate = false;
            CollisionsTimer = cStuckPeriod;
        }
    }

    if (AnyContact()) {
        CanDrive = false;
    }

    // A far car is not steered but put on its current node every 3 to 8 seconds. It then stands
    // 0.5 under the node, inside the arrival distance of 2, so CheckArrival makes the next node
    // current and the following hop lands there.
    if (SetCarPos) {
        CarPosTimer -= dt;
        if (CarPosTimer <= 0.0f) {
            if (CurrentWaypointNew) {
                GetTransform().SetPosition(CurrentWaypointNew->Position() -
                                           Vector3(0.0f, cSinkBelowNode, 0.0f));
            }
            CarPosTimer = eng::Random::Range(3.0f, 8.0f);
        }
    } else {
        Steer(dt);
    }

    CheckArrival(dt);
}

void SeekSteer::Steer(float dt) {
    if (!CurrentWaypointNew) {
        return;
    }
    eng::Transform& self = GetTransform();
    const Vector3 position = self.Position();
    const Vector3 node = CurrentWaypointNew->Position();
    // The extra 7 ahead keep TargetDirection from shrinking to nothing at the node, so the car
    // rolls on through it. Taking the node at the car's own height leaves slopes out of the aim.
    const Vector3 target = Vector3(node.x, position.y, node.z) + self.Forward() * cLookAhead;
    TargetDirection = target - position;
    CurrentDirection = Vector3::Lerp(CurrentDirection, TargetDirection, damping * 5.0f * dt);
    // The direction is not normalized, so its length sets the pace: a length of 30 with Speed 0.6
    // and Acceleration 1 gives 30 * 0.2 = 6 units a second.
    const Vector3 moved = position + CurrentDirection * dt * (Speed / 3.0f) * Acceleration;
    self.SetPosition(moved);
    // On flagged stretches just the yaw is taken, by way of the helper child, so the car keeps its
    // pitch and roll. The yaw has to be read before the car turns, because the child turns with
    // it.
    if (UpWaypoint && RotationCube) {
        RotationCube->LookAt(moved + CurrentDirection);
        const Vector3 own = self.EulerAngles();
        self.SetEulerAngles(Vector3(own.x, RotationCube->EulerAngles().y, own.z));
    } else if (CurrentDirection.SqrMagnitude() > 0.0f) {
        self.LookAt(moved + CurrentDirection);
    }
}

void SeekSteer::CheckArrival(float dt) {
    if (CalculateTimer >= 0.0f) {
        CalculateTimer -= dt;
        return;
    }
    if (CurrentWaypointNew && NextWaypointNew &&
        Vector3::Distance(GetTransform().Position(), CurrentWaypointNew->Position()) < cArrivalDistance) {
        // Read before CurrentWaypointNew is overwritten. Either end being flagged turns UpWaypoint
        // on, so it covers the stretch into a flagged node as well as the one out of it; it goes
        // off at the first arrival where neither end is flagged.
        const bool leftMarked = IsFlagged(CurrentWaypointNew);
        CurrentWaypointNew = NextWaypointNew;
        if (IsFlagged(CurrentWaypointNew) || leftMarked) {
            SetCarColliders(Distance);
            UpWaypoint = true;
        } else if (UpWaypoint) {
            SetWheelCollidersEnabled(false);
            UpWaypoint = false;
        }
        GetNextWaypoint();
    }
    CalculateTimer = cArrivalPeriod;
}

void SeekSteer::GetNextWaypoint() {
    Waypoint* node = NodeOf(CurrentWaypointNew);
    if (node == nullptr) {
        return;
    }
    // This points at the node's own list, not at a copy. With no successors NextWaypointNew stays
    // as it is, which after an arrival is the current node itself, so the route ends there. With 3
    // successors the draw is 0 to 2.
    WaypointsList = &node->NextCubes;
    const int count = static_cast<int>(WaypointsList->size());
    if (count >= 2) {
        NextWaypointNew = (*WaypointsList)[static_cast<size_t>(eng::Random::Range(0, count))];
    } else if (count == 1) {
        NextWaypointNew = (*WaypointsList)[0];
    }
}

void SeekSteer::UpdateDistance() {
    eng::Transform& self = GetTransform();
    Distance = Player ? Vector3::Distance(self.Position(), Player->Position()) : 0.0f;
    SetCarColliders(Distance);
    // Beyond the far distance the car is little more than a position: hidden, without collisions,
    // kinematic and moved by node hops. CanShowCar records that it has to be revealed on the way
    // back, which waits until IsVisible answers false.
    if (Distance > cFarDistance) {
        if (Visible == 1) {
            SetRenderersEnabled(false);
            Visible = 0;
        }
        if (mBody != nullptr) {
            mBody->SetDetectCollisions(false);
        }
        MakeKinematic();
        CanShowCar = true;
        SetCarPos = true;
    } else if (CanShowCar && !IsVisible(self.Position())) {
        StartShowTimer = true;
        ShowTimer = cRevealDelay;
        SetCarPos = false;
    }
    ColliderTimer = 1.0f;
}

// Picks the physics by distance. Near cars are solid, have their entry boxes on and are dynamic if
// shown; in the middle band they are solid but kinematic, with the entry boxes off; beyond the far
// distance the body boxes go off too. A flagged stretch overrides these bands with wheel colliders
// and a dynamic body. The timer restarts at the end, so a call from CheckArrival also puts off the
// next distance check by a second.
void SeekSteer::SetCarColliders(float distance) {
    const auto solidOn = [](const eng::Ref<eng::BoxCollider>& box, bool onlyIfOff) {
        if (box && (!onlyIfOff || !box->Enabled())) {
            box->SetIsTrigger(false);
            box->SetEnabled(true);
        }
    };
    const auto turnOn = [](const eng::Ref<eng::BoxCollider>& box, bool on) {
        if (box) {
            box->SetEnabled(on);
        }
    };
    if (UpWaypoint) {
        const bool near = distance <= cNearDistance;
        solidOn(PlayerCol, near);
        turnOn(CarCollider, true);
        turnOn(EnterArea, near);
        turnOn(EnterPos, near);
        // The wheels come on before the body turns dynamic and before the box goes off, so the car
        // has support throughout.
        SetWheelCollidersEnabled(true);
        MakeDynamicIfShown();
        turnOn(WheelColliders, false);
    } else if (distance > cNearDistance) {
        if (distance > cFarDistance) {
            if (PlayerCol) {
                PlayerCol->SetIsTrigger(true);
                PlayerCol->SetEnabled(false);
            }
            turnOn(CarCollider, false);
        } else {
            solidOn(PlayerCol, false);
            turnOn(CarCollider, true);
        }
        turnOn(EnterArea, false);
        turnOn(EnterPos, false);
        turnOn(WheelColliders, false);
        MakeKinematic();
    } else {
        solidOn(PlayerCol, true);
        if (CarCollider && !CarCollider->Enabled()) {
            CarCollider->SetEnabled(true);
        }
        turnOn(EnterArea, true);
        turnOn(EnterPos, true);
        turnOn(WheelColliders, true);
        MakeDynamicIfShown();
    }
    ColliderTimer = 1.0f;
}

void SeekSteer::SnapToRoad() {
    eng::Transform& self = GetTransform();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(self.Position() + Vector3(0.0f, cSnapLift, 0.0f), Vector3::Down(), hit,
                              cSnapLength + cSnapLift, eng::Physics::cDefaultRaycastLayers,
                              eng::QueryTriggerInteraction::Ignore)) {
        // A car whose first hit below is anything but Roads is removed. With nothing in reach the
        // height stays and the request is dropped. With the road at 0 and the car at -0.2, the ray
        // starts at 0.1, finds the road and the car is lifted to 0.
        if (hit.gameObject != nullptr && hit.gameObject->Name() == "Roads") {
            if (hit.distance > 0.0f) {
                const Vector3 position = self.Position();
                self.SetPosition(Vector3(position.x, hit.point.y, position.z));
            }
        } else {
            RemoveCar();
            return;
        }
    }
    SetPosY = false;
}

// True only when the ray from above the car towards the player stops on the Buildings layers
// within 8 of the camera; no hit, no player or no camera gives false. False lets UpdateDistance
// reveal the car, and lets GetVisibility1 and GetCollisions remove it, so a change here affects
// all three.
bool SeekSteer::IsVisible(const Vector3& position) const {
    if (!Player || !CameraTransform) {
        return false;
    }
    const Vector3 origin = position + Vector3(0.0f, 3.0f, 0.0f);
    const Vector3 toward = Player->Position() + Vector3(0.0f, 0.5f, 0.0f) - origin;
    if (toward.SqrMagnitude() <= 0.0f) {
        return false;
    }
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, toward, hit, cSightLength, Buildings,
                               eng::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    return Vector3::Distance(hit.point, CameraTransform->Position()) < cSightNearCamera;
}

void SeekSteer::GetVisibility() {
    // Within 80 the camera angle decides: more than about 73 degrees off the forward axis is a
    // miss, the third miss in a row removes the car, and one check inside the cone clears the
    // count. From 80 on the ray decides at once, without counting.
    if (Distance < 80.0f) {
        if (!CameraTransform) {
            return;
        }
        const Vector3 toCar = (GetTransform().Position() - CameraTransform->Position()).Normalized();
        if (Vector3::Dot(CameraTransform->Forward(), toCar) < cViewCone) {
            ++VisibleInt;
            if (VisibleInt >= 3) {
                RemoveCar();
            }
        } else {
            VisibleInt = 0;
        }
    } else {
        GetVisibility1();
    }
}

void SeekSteer::GetVisibility1() {
    if (Distance > 30.0f && !IsVisible(GetTransform().Position())) {
        RemoveCar();
    }
}

void SeekSteer::GetCollisions() {
    if (!IsVisible(GetTransform().Position()) || Visible == 0) {
        RemoveCar();
        return;
    }
    CollisionsTimer = cStuckPeriod;
}

void SeekSteer::RemoveCar() {
    // The guard makes the count go down once, however many callers ask; a second decrement would
    // let the spawner exceed its cap.
    if (mRemoved) {
        return;
    }
    mRemoved = true;
    eng::Object::Destroy(Vehicle ? Vehicle.Get() : &GetGameObject());
    --flags::CarSpawnScript::TotalCars;
}

bool SeekSteer::AnyContact() const {
    // In order, the entries stand for contact with the player's area, the player, a player or
    // mission car, and a traffic car.
    return InArea[0] || InArea[1] || InArea[2] || InArea[3];
}

void SeekSteer::SetRenderersEnabled(bool enabled) {
    for (const eng::Ref<eng::MeshRenderer>& renderer : mRenderers) {
        if (renderer) {
            renderer->SetEnabled(enabled);
        }
    }
}

void SeekSteer::SetWheelCollidersEnabled(bool enabled) {
    for (const eng::Ref<eng::WheelCollider>& wheel : mWheels) {
        if (wheel) {
            wheel->SetEnabled(enabled);
        }
    }
}

void SeekSteer::MakeKinematic() {
    if (RigidInt == 0 && mBody != nullptr) {
        mBody->SetUseGravity(false);
        mBody->SetIsKinematic(true);
        RigidInt = 1;
    }
}

void SeekSteer::MakeDynamicIfShown() {
    // A hidden car has collision detection off and would fall through the road as a dynamic body,
    // so it stays kinematic until it is shown.
    if (RigidInt == 1 && Visible == 1 && mBody != nullptr) {
        mBody->SetUseGravity(true);
        mBody->SetIsKinematic(false);
        RigidInt = 0;
    }
}

void SeekSteer::SetBoxSize(const eng::Ref<eng::BoxCollider>& box, const Vector3& size) {
    if (box) {
        box->SetSize(size);
    }
}

// The raised drag keeps the body in place after its velocity is cleared, and Acceleration goes to
// 0 so that a later start can build up from rest. The caller marks its own InArea entry.
void SeekSteer::StopProcedure() {
    if (mSpin) {
        mSpin->SetEnabled(false);
    }
    if (mBody != nullptr) {
        mBody->SetVelocity(Vector3::Zero());
        mBody->SetDrag(cStandingDrag);
        mBody->SetAngularDrag(cStandingDrag);
    }
    SetBoxSize(CarCollider, cSensorShort);
    CanDrive = false;
    Acceleration = 0.0f;
}

void SeekSteer::RestartProcedure() {
    // OnTriggerExit clears its InArea entry after this call, so the contact being left still
    // counts here.
    if (!AnyContact()) {
        if (mCarScript != nullptr) {
            mCarScript->StartDriveTimer = true;
            mCarScript->DriveTimer = eng::Random::Range(0.5f, 1.5f);
        }
        Acceleration = 0.0f;
        CanDrive = true;
        CollisionsTimer = cStuckPeriod;
    }
    if (mCarScript != nullptr && mCarScript->CalculatePitch) {
        Accelerate = true;
    } else {
        Acceleration = 1.0f;
    }
}

void SeekSteer::AheadProbe() {
    const eng::Transform& self = GetTransform();
    // Nothing within 3 ahead at height 0.5 is taken to mean that no car is in the way, so both car
    // entries are dropped without waiting for their own exit events.
    if (!eng::Physics::Raycast(self.Position() + Vector3(0.0f, 0.5f, 0.0f), self.Forward(), 3.0f,
                               eng::Physics::cDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore)) {
        InArea[2] = false;
        InArea[3] = false;
    }
}

void SeekSteer::OnTriggerEnter(eng::Collider& other) {
    if (!Drive) {
        return;
    }
    if (other.CompareTag("PlayerArea")) {
        StopProcedure();
        InArea[0] = true;
    }
    if (other.CompareTag("Player")) {
        StopProcedure();
        InArea[1] = true;
    }
    if (other.CompareTag("PlayerCar") || other.CompareTag("MissionCar")) {
        StopProcedure();
        InArea[2] = true;
    }
    if (other.CompareTag("AICars")) {
        MeetTrafficCar(other);
    }
}

void SeekSteer::MeetTrafficCar(eng::Collider& other) {
    if (mSpin) {
        mSpin->SetEnabled(false);
    }
    if (mBody != nullptr) {
        mBody->SetVelocity(Vector3::Zero());
        mBody->SetDrag(cStandingDrag);
        mBody->SetAngularDrag(cStandingDrag);
    }
    const bool otherBody = other.Name() == "CarCollider";
    if (otherBody) {
        if (eng::Transform* parent = other.GetTransform().Parent()) {
            SetBoxSize(ChildBox(*parent, "PlayerCol"), Vector3(0.5f, 1.0f, 0.5f));
        }
    }
    if (CarCollider) {
        CarCollider->SetSize(Vector3(CarCollider->Size().x, 1.0f, 0.5f));
    }
    CanDrive = false;

    SeekSteer* otherCar = other.GetComponentInParent<SeekSteer>();
    // Two cars held by each other could wait without end. If the other is already stopped and
    // neither has an entry for the player's area, the player, or a player or mission car, this one
    // gets its permission back, a ramp and a sensor of zero size. Entry 3 is left out of the test
    // because it marks the traffic contact itself.
    if (otherCar != nullptr && !otherCar->CanDrive) {
        const auto playerContact = [](const SeekSteer& car) {
            return car.InArea[0] || car.InArea[1] || car.InArea[2];
        };
        if (!playerContact(*this) && !playerContact(*otherCar)) {
            CanDrive = true;
            CollisionsTimer = cStuckPeriod;
            Accelerate = true;
            SetBoxSize(CarCollider, Vector3::Zero());
        }
    }
    Acceleration = 0.0f;
    InArea[3] = true;

    // Changing one speed pulls the two cars apart. A draw of 0 slows this car if it is above 0.5,
    // say from 0.6 to between 0.3 and 0.45; otherwise, on body contact, the other car speeds up
    // while it is at 1.0 or below. These steps thus leave a slowed car above 0.2 and a quickened
    // one at 1.3 at most.
    const int r = eng::Random::Range(0, 2);
    if (r == 0 && Speed > 0.5f) {
        Speed -= eng::Random::Range(0.15f, 0.3f);
    } else if (otherBody && otherCar != nullptr) {
        if (otherCar->Speed <= 1.0f) {
            otherCar->Speed += eng::Random::Range(0.15f, 0.3f);
        } else if (Speed > 0.5f) {
            Speed -= eng::Random::Range(0.15f, 0.3f);
        }
    }
}

void SeekSteer::OnTriggerExit(eng::Collider& other) {
    if (!Drive) {
        return;
    }
    if (other.CompareTag("PlayerArea") && !CompareTag("PlayerCars")) {
        RestartProcedure();
        SetBoxSize(CarCollider, cSensorFull);
        InArea[0] = false;
    }
    if (other.CompareTag("Player")) {
        RestartProcedure();
        AheadProbe();
        SetBoxSize(CarCollider, cSensorFull);
        InArea[1] = false;
    }
    if (other.CompareTag("PlayerCar") || other.CompareTag("MissionCar")) {
        RestartProcedure();
        AheadProbe();
        SetBoxSize(CarCollider, cSensorFull);
        InArea[2] = false;
    }
    if (other.CompareTag("AICars") && !CompareTag("PlayerCar")) {
        LeaveTrafficCar(other);
    }
}

void SeekSteer::LeaveTrafficCar(eng::Collider& other) {
    if (!AnyContact()) {
        if (mCarScript != nullptr) {
            mCarScript->StartDriveTimer = true;
            mCarScript->DriveTimer = eng::Random::Range(0.5f, 1.0f);
        }
        Acceleration = 0.0f;
        eng::Transform* parent = other.GetTransform().Parent();
        if (other.Name() == "CarCollider" && parent != nullptr &&
            parent->GetGameObject().GetComponent<SeekSteer>() != nullptr) {
            // Undoes the shrinking that MeetTrafficCar did to the other car's sensor.
            SetBoxSize(ChildBox(*parent, "PlayerCol"), cSensorFull);
        }
        SetBoxSize(CarCollider, cSensorFull);
        CanDrive = true;
        CollisionsTimer = cStuckPeriod;
    }
    if (mCarScript != nullptr && mCarScript->CalculatePitch) {
        Accelerate = true;
    } else {
        Acceleration = 1.0f;
    }
    InArea[2] = false;
    InArea[3] = false;
}

// The mirrors and timers are registered too, so they may be changed by name from outside; a write
// to RigidInt or Visible does not switch the body or the renderers.
void SeekSteer::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("SeekSteer", "damping", &SeekSteer::damping);
    registry.Field("SeekSteer", "Speed", &SeekSteer::Speed);
    registry.Field("SeekSteer", "CurrentDirection", &SeekSteer::CurrentDirection);
    registry.Field("SeekSteer", "TargetDirection", &SeekSteer::TargetDirection);
    registry.Field("SeekSteer", "WaypointsObject", &SeekSteer::WaypointsObject);
    registry.Field("SeekSteer", "Drive", &SeekSteer::Drive);
    registry.Field("SeekSteer", "CanDrive", &SeekSteer::CanDrive);
    registry.Field("SeekSteer", "EnterCar", &SeekSteer::EnterCar);
    registry.Field("SeekSteer", "CalculateTimer", &SeekSteer::CalculateTimer);
    registry.Field("SeekSteer", "Accelerate", &SeekSteer::Accelerate);
    registry.Field("SeekSteer", "Acceleration", &SeekSteer::Acceleration);
    registry.Field("SeekSteer", "CurrentWaypointNew", &SeekSteer::CurrentWaypointNew);
    registry.Field("SeekSteer", "NextWaypointNew", &SeekSteer::NextWaypointNew);
    registry.Field("SeekSteer", "SpawnNearPlayer", &SeekSteer::SpawnNearPlayer);
    registry.Field("SeekSteer", "Player", &SeekSteer::Player);
    registry.Field("SeekSteer", "ColliderTimer", &SeekSteer::ColliderTimer);
    registry.Field("SeekSteer", "Buildings", &SeekSteer::Buildings);
    registry.Field("SeekSteer", "Distance", &SeekSteer::Distance);
    registry.Field("SeekSteer", "SetSpawn", &SeekSteer::SetSpawn);
    registry.Field("SeekSteer", "UpWaypoint", &SeekSteer::UpWaypoint);
    registry.Field("SeekSteer", "SetCarPos", &SeekSteer::SetCarPos);
    registry.Field("SeekSteer", "CarPosTimer", &SeekSteer::CarPosTimer);
    registry.Field("SeekSteer", "StartShowTimer", &SeekSteer::StartShowTimer);
    registry.Field("SeekSteer", "ShowTimer", &SeekSteer::ShowTimer);
    registry.Field("SeekSteer", "SetPosY", &SeekSteer::SetPosY);
    registry.Field("SeekSteer", "CanShowCar", &SeekSteer::CanShowCar);
    registry.Field("SeekSteer", "Visible", &SeekSteer::Visible);
    registry.Field("SeekSteer", "RigidInt", &SeekSteer::RigidInt);
    registry.Field("SeekSteer", "CollisionsTimer", &SeekSteer::CollisionsTimer);
    registry.Field("SeekSteer", "VisibilityTimer", &SeekSteer::VisibilityTimer);
    registry.Field("SeekSteer", "VisibleInt", &SeekSteer::VisibleInt);
    registry.Field("SeekSteer", "MissionCar", &SeekSteer::MissionCar);
}

} // namespace game
