/*
 * Drives the car from two loops that share Distances, Steer and the timers. The physics step casts
 * the probes, picks the one with the largest stored distance and offers its hit point to
 * SetTarget, which takes it only when the hold time is nearly over. The frame update pushes the
 * body forward, bends the yaw toward HitPos and moves the drive strength through a ramp, an easing
 * near obstacles and a recovery. It ignores the probe distances until the first physics step has
 * set mProbesCast.
 */
#include "traffic/AICar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using eng::Vector3;

namespace {

// The order matters: index 0 sets Steer in FixedUpdate, and 1 and 2 are the right and left sides
// that SteerVehicle reads.
const std::array<Vector3, 5> cProbes = {Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(-1, 0, 1),
                                        Vector3(0.3f, 0, 1), Vector3(-0.3f, 0, 1)};

} // namespace

void AICar::Start() {
    mProbesCast = false;
    SetTargetTimer = 0.0f;
    HitPos = GetTransform().Position() + GetTransform().Forward() * 10.0f;
    Accelerate = true;
    Velocity = 0.0f;
    Rigid = GetComponent<eng::Rigidbody>();
}

void AICar::FixedUpdate() {
    const eng::Transform& self = GetTransform();
    const Vector3 origin = self.Position() + Vector3(0.0f, 0.5f, 0.0f);
    for (size_t i = 0; i < cProbes.size(); ++i) {
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(origin, self.TransformDirection(cProbes[i]), hit, cProbeLength,
                                  eng::Physics::cDefaultRaycastLayers,
                                  eng::QueryTriggerInteraction::Ignore)) {
            Distances[i] = hit.distance;
            mHitPoints[i] = hit.point;
        } else {
            // Zero marks a miss. SetTarget refuses it, so HitPos stays as it was if this probe is
            // the one chosen.
            mHitPoints[i] = Vector3::Zero();
        }
    }
    mProbesCast = true;
    DistanceInt = MaxDistance(Distances);
    SetTarget(mHitPoints[static_cast<size_t>(DistanceInt)]);
    // Set afresh each physics step, which undoes the 0.5 that Update gives while an obstacle is
    // nearer than 2.
    Steer = Distances[0] < 5.0f ? 0.4f : 0.1f;
}

float AICar::MaxDistance(const std::array<float, 5>& distances) {
    size_t best = 0;
    for (size_t i = 0; i < distances.size(); ++i) {
        if (distances[i] >= distances[best]) {
            best = i;
        }
    }
    return static_cast<float>(best);
}

void AICar::SetTarget(const Vector3& point) {
    // The timer is refilled with TargetFloat and counted down in Update, so a value of 0.5 admits
    // the next target after about 0.4 seconds and 0.15 after about 0.05.
    if (SetTargetTimer <= 0.1f && !(point == Vector3::Zero())) {
        HitPos = point;
        SetTargetTimer = TargetFloat;
    }
}

void AICar::Update() {
    const float dt = eng::Time::DeltaTime();
    eng::Transform& self = GetTransform();
    if (Rigid) {
        Rigid->AddRelativeForce(Vector3::Forward() * Velocity * dt, eng::ForceMode::Acceleration);
    }
    SetTargetTimer -= dt;

    if (RotationCube) {
        // The offset to the target is not normalised, so a far target pulls harder. With Steer 0.1
        // and dt 0.02 the share is 0.002; a target 100 units straight to the side adds 0.2
        // sideways to 0.998 forward, a turn of about 11 degrees.
        const Vector3 heading = Vector3::Lerp(self.Forward(), HitPos - self.Position(), Steer * dt);
        RotationCube->LookAt(RotationCube->Position() + heading);
        const Vector3 own = self.EulerAngles();
        // Only the yaw is copied; pitch and roll stay as the physics left them.
        self.SetEulerAngles(Vector3(own.x, RotationCube->EulerAngles().y, own.z));
    }

    TargetFloat = 0.5f;
    for (const float distance : Distances) {
        if (mProbesCast && distance < 2.0f) {
            Steer = 0.5f;
            TargetFloat = 0.15f;
            SetVelocity = true;
            // Refilled on each frame with an obstacle this close, so the easing lasts until one
            // second after the last such reading.
            SetVelocityTimer = 1.0f;
        }
    }

    if (Accelerate) {
        // At 500 per second the ramp from 0 to 3500 takes about 7 seconds.
        if (Velocity <= cCruise) {
            Velocity += 500.0f * dt;
        }
        if (Velocity > cCruise) {
            Velocity = cCruise;
            Accelerate = false;
        }
    }
    if (SetVelocity) {
        SetVelocityTimer -= dt;
        // Closes a share dt of the gap each frame: from 3500, one second brings Velocity to about
        // 3060. During the first ramp, below cEased, it raises Velocity instead.
        Velocity = eng::Mathf::Lerp(Velocity, cEased, dt);
        if (SetVelocityTimer <= 0.0f) {
            SetVelocity = false;
            ResetVelocity = true;
        }
    }
    if (ResetVelocity) {
        if (Velocity < cCruise) {
            Velocity += 200.0f * dt;
        }
        if (Velocity >= cCruise) {
            Velocity = cCruise;
            ResetVelocity = false;
        }
    }
    if (mProbesCast) {
        SteerVehicle(3.0f);
    }
}

void AICar::SteerVehicle(float avoidDistance) {
    if (Distances[1] < avoidDistance || Distances[2] < avoidDistance) {
        SteerCar = true;
        SteerDirection = 0;
        if (Distances[1] < avoidDistance) {
            SteerDirection = -1;
        }
        // Tested last, so with obstacles on both sides the car turns right.
        if (Distances[2] < avoidDistance) {
            SteerDirection = 1;
        }
    } else {
        SteerCar = false;
    }
    if (SteerCar) {
        // Comes after Update has copied the yaw from RotationCube, which would otherwise overwrite
        // this turn.
        GetTransform().Rotate(Vector3::Up(),
                              static_cast<float>(SteerDirection) * 50.0f * eng::Time::DeltaTime(),
                              eng::Space::Self);
    }
}

void AICar::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("AICar", "HitPos", &AICar::HitPos);
    registry.Field("AICar", "RotationCube", &AICar::RotationCube);
    registry.Field("AICar", "Velocity", &AICar::Velocity);
    registry.Field("AICar", "Steer", &AICar::Steer);
    registry.Field("AICar", "SetTargetTimer", &AICar::SetTargetTimer);
    registry.Field("AICar", "TargetFloat", &AICar::TargetFloat);
    registry.Field("AICar", "DistanceInt", &AICar::DistanceInt);
    registry.Field("AICar", "SetVelocity", &AICar::SetVelocity);
    registry.Field("AICar", "ResetVelocity", &AICar::ResetVelocity);
    registry.Field("AICar", "Accelerate", &AICar::Accelerate);
    registry.Field("AICar", "SteerCar", &AICar::SteerCar);
    registry.Field("AICar", "SteerDirection", &AICar::SteerDirection);
}

} // namespace game
