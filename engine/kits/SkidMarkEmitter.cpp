/*
 * Turns one wheel's ground contact into pieces of tyre mark and smoke. Each fixed step combines
 * the wheel's two slips into one value; while that is above SlipThreshold, the last contact point
 * is remembered and pieces from it go to the scene's shared SkidMarks. Start must have found the
 * wheel, since without one the step counts as airborne.
 */
#include "engine/kits/SkidMarkEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/kits/SkidMarks.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace eng {

void SkidMarkEmitter::Start() {
    mWheel = GetComponent<WheelCollider>();
    GameObject* smoke = GetGameObject().GetScene().CreateGameObject("TyreSmoke", &GetTransform());
    mSmoke = smoke->AddComponent<ParticleSystem>(ParticlePreset::TyreSmoke);
    mSmoke->Settings().playOnAwake = false;
}

void SkidMarkEmitter::FixedUpdate() {
    WheelHit hit;
    const bool grounded = mWheel != nullptr && mWheel->GetGroundHit(hit);
    const float slip =
        grounded ? std::sqrt(hit.forwardSlip * hit.forwardSlip + hit.sidewaysSlip * hit.sidewaysSlip) : 0.0f;
    mSkidding = grounded && slip > SlipThreshold;
    if (!mSkidding) {
        // Forgetting the point breaks the strip, so the next slide is not joined to this one
        // across the road.
        mHasLast = false;
    } else if (!mHasLast) {
        mLastPoint = hit.point;
        mHasLast = true;
    } else if (Vector3::Distance(mLastPoint, hit.point) >= MinSegmentLength) {
        // With the threshold at 2.5, a slip of 3.75 gives 0.5 and 5 or more gives 1; the floor of
        // 0.3 keeps faint slides visible.
        const float strength = Mathf::Clamp((slip - SlipThreshold) / SlipThreshold, 0.3f, 1.0f);
        SkidMarks::ForScene(GetGameObject().GetScene())
            .AddSegment(mLastPoint, hit.point, hit.normal, strength);
        mLastPoint = hit.point;
    }
    if (mSmoke == nullptr) {
        return;
    }
    const bool smoking = mSkidding && VehicleController::ShowDrift;
    if (smoking) {
        mSmoke->GetTransform().SetPosition(hit.point);
        if (!mSmoke->IsPlaying()) {
            mSmoke->Play();
        }
    } else if (mSmoke->IsPlaying()) {
        mSmoke->Stop();
    }
}

void SkidMarkEmitter::OnDisable() {
    mHasLast = false;
    mSkidding = false;
    if (mSmoke != nullptr && mSmoke->IsPlaying()) {
        mSmoke->Stop();
    }
}

} // namespace eng
