/*
 * Turns drag input and aim requests into a camera pose in two stages. Update eases the shoulder
 * offset, distance and stance drop, builds a view-space offset from them and applies the drag to
 * yaw `x` and pitch `y`. LateUpdate rotates that offset by yaw and pitch and adds the target's
 * position. Update clears an aim or distance request once its value has arrived, and LateUpdate
 * ends the glide that ResetCamera starts.
 */
#include "cameras/CameraOrbit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "flags/CameraControls.h"
#include "flags/GunIK.h"

namespace game {

using eng::Mathf;
using eng::Quaternion;
using eng::Vector3;

void CameraOrbit::Awake() {
    x = 90.0f;
    y = 10.0f;
    Distance = 1.5f;
    AimOffset = 0.0f;
    ResetCameraPos = false;
}

// Only one turn is added or taken off before the clamp: 400 becomes 40, while -800 becomes -440
// and ends at `min`.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return Mathf::Clamp(angle, min, max);
}

void CameraOrbit::ResetCamera() {
    ResetCameraPos = true;
    // The orbit restarts from the camera's present yaw and pitch because LateUpdate sets the
    // rotation at once and lets only the position glide.
    const Vector3 euler = GetGameObject().GetTransform().EulerAngles();
    x = euler.y;
    y = euler.x;
}

void CameraOrbit::SetCrosshair(bool enabled) {
    if (AimTexture != nullptr && AimTexture->Enabled() != enabled) {
        AimTexture->SetEnabled(enabled);
    }
}

bool CameraOrbit::PullDistance(float goal, float dt) {
    if (Distance == goal) {
        return true;
    }
    Distance = Mathf::Lerp(Distance, goal, dt * 20.0f);
    // A float lerp with a fixed factor stalls an ulp or two short of its goal, so the last step lands.
    if (Mathf::Abs(Distance - goal) < cDistanceSnap) {
        Distance = goal;
    }
    return false;
}

void CameraOrbit::Update() {
    const float dt = eng::Time::DeltaTime();
    // Bounds what last frame's drag step left before the distance goes into `AimVector`.
    if (Distance <= 0.8f) {
        Distance = 0.8f;
    }
    if (Distance >= 2.5f) {
        Distance = 2.5f;
    }
    if (SetAim) {
        if (AimOffset < cAimShoulder) {
            AimOffset += 2.0f * dt;
        }
        // At 2 units a second the full slide takes 0.3 seconds. The cross-hair waits for its end,
        // but goes off with the first step back.
        if (AimOffset >= cAimShoulder) {
            AimOffset = cAimShoulder;
            SetCrosshair(true);
            SetAim = false;
        }
    }
    if (ResetAim) {
        if (AimOffset > 0.0f) {
            AimOffset -= 2.0f * dt;
            SetCrosshair(false);
        }
        if (AimOffset <= 0.0f) {
            AimOffset = 0.0f;
            ResetAim = false;
        }
    }
    if (SetDistance && PullDistance(cAimDistance, dt)) {
        SetDistance = false;
    }
    if (ResetDistance && PullDistance(PrevDistance, dt)) {
        ResetDistance = false;
    }
    AimVector = Vector3(AimOffset, Offset, -Distance);
    // The aiming share grows with the slide: halfway, at 0.3, it is 0.25, and a crouched full aim
    // gives 1.1.
    const float drop = (flags::GunIK::Crouching ? cCrouchDrop : 0.0f) + cAimDrop * AimOffset / cAimShoulder;
    StanceDrop = Mathf::MoveTowards(StanceDrop, drop, cStanceSpeed * dt);

    x += flags::CameraControls::CameraX * xSpeed * cDragTurn;
    y -= flags::CameraControls::CameraY * ySpeed * cDragTurn;
    y = ClampAngle(y, yMinLimit, yMaxLimit);

    // A nonzero drag gives a step of 2 to 15 one way or -3 to -20 the other: at speed 120, 0.01
    // units give 3.6, and 0.05 give 18, cut to 15.
    float s = flags::CameraControls::CameraY * ySpeed * 3.0f;
    if (s > 15.0f) {
        s = 15.0f;
    } else if (s > 0.0f && s < 2.0f) {
        s = 2.0f;
    } else if (s < -20.0f) {
        s = -20.0f;
    } else if (s < 0.0f && s > -3.0f) {
        s = -3.0f;
    }
    SpeedofY = s;
    YisTheSame = PreviousY == y;
    if (AimOffset != 0.0f) {
        return;
    }
    // At a pitch limit `y` stops changing, so further drag leaves the distance alone. Positive `s`
    // brings the camera nearer, by at most 0.15 a frame.
    if (!YisTheSame) {
        Distance += -0.01f * s;
        PreviousY = y;
        YisTheSame = true;
    }
}

void CameraOrbit::LateUpdate() {
    if (!SetPos || Target == nullptr) {
        return;
    }
    eng::Transform& camera = GetGameObject().GetTransform();
    const Quaternion r = Quaternion::Euler(y, x, 0.0f);
    // The offset turns with the view, but the stance drop is taken off along world up, so it
    // lowers the camera equally at any pitch.
    const Vector3 goal = r * AimVector + Target->Position() - Vector3(0.0f, StanceDrop, 0.0f);
    if (ResetCameraPos) {
        const Vector3 next = Vector3::MoveTowards(camera.Position(), goal,
                                                  eng::Time::DeltaTime() * ResetCameraVelocity * 10.0f);
        camera.SetRotation(r);
        camera.SetPosition(next);
        // The goal moves with the target, so the glide lasts until a step reaches the goal of that
        // same frame.
        if (next == goal) {
            ResetCameraPos = false;
        }
    } else {
        camera.SetRotation(r);
        camera.SetPosition(goal);
    }
    // The target may be a pivot on the character; the whole figure turns to face where it shoots.
    if (flags::GunIK::IsAiming) {
        Target->Root().SetRotation(Quaternion::Euler(0.0f, x, 0.0f));
    }
}

void CameraOrbit::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CameraOrbit", "Distance", &CameraOrbit::Distance);
    registry.Field("CameraOrbit", "xSpeed", &CameraOrbit::xSpeed);
    registry.Field("CameraOrbit", "ySpeed", &CameraOrbit::ySpeed);
    registry.Field("CameraOrbit", "yMinLimit", &CameraOrbit::yMinLimit);
    registry.Field("CameraOrbit", "yMaxLimit", &CameraOrbit::yMaxLimit);
    registry.Field("CameraOrbit", "Offset", &CameraOrbit::Offset);
    registry.Field("CameraOrbit", "YisTheSame", &CameraOrbit::YisTheSame);
    registry.Field("CameraOrbit", "PreviousY", &CameraOrbit::PreviousY);
    registry.Field("CameraOrbit", "SpeedofY", &CameraOrbit::SpeedofY);
    registry.Field("CameraOrbit", "AimOffset", &CameraOrbit::AimOffset);
    registry.Field("CameraOrbit", "AimVector", &CameraOrbit::AimVector);
    registry.Field("CameraOrbit", "Target", &CameraOrbit::Target);
    registry.Field("CameraOrbit", "StanceDrop", &CameraOrbit::StanceDrop);
}

} // namespace game
