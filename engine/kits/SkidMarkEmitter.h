// One wheel's skid marks and tyre smoke while its tyre slides.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace eng {

class ParticleSystem;
class WheelCollider;

/// Sits on a WheelCollider's object. Each fixed step in which the tyre slides faster than
/// SlipThreshold it lays skid marks on the road (SkidMarks of the scene) and, while
/// VehicleController::ShowDrift is on, blows smoke from the contact. The game switches emitters on
/// while the player drives the car and off when the car is left.
class SkidMarkEmitter : public Component {
public:
    /// Combined tyre slip in m/s above which the wheel marks the road.
    float SlipThreshold = 2.5f;
    /// Shortest piece of mark laid, in metres.
    float MinSegmentLength = 0.4f;

    /// The tyre slid in the last fixed step.
    bool IsSkidding() const { return mSkidding; }
    /// The smoke of this wheel (a child "TyreSmoke"), made at start.
    ParticleSystem* Smoke() const { return mSmoke; }

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    WheelCollider* mWheel = nullptr;
    ParticleSystem* mSmoke = nullptr;
    Vector3 mLastPoint;
    bool mHasLast = false;
    bool mSkidding = false;
};

} // namespace eng
