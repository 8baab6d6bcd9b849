// The third-person camera that orbits the player on foot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "flags/CameraOrbit.h"

namespace eng {
class RawImage;
}

namespace game {

/// Orbits `Target` under the drag of the camera area, slides over the shoulder while aiming and glides
/// back into place after the player leaves a vehicle.
class CameraOrbit : public eng::Component, public flags::CameraOrbit {
public:
    eng::Ref<eng::Transform> Target;
    float Distance = 5.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float Offset = 1.0f;
    bool YisTheSame = false;
    float PreviousY = 0.0f;
    float SpeedofY = 0.0f;
    float AimOffset = 0.0f;
    eng::Vector3 AimVector;
    eng::Ref<eng::RawImage> AimTexture;

    /// How far the camera lowers for the stance (crouching) and for aiming, eased in and out; scenarios
    /// read it.
    float StanceDrop = 0.0f;

    /// The sideways shoulder offset while aiming: far enough right of the head that the gun in the right
    /// hand and the cross-hair both show past it.
    static constexpr float cAimShoulder = 0.6f;
    /// A crouch lowers the character's head by about this much; the camera follows it down so the figure
    /// stays in view, at `cStanceSpeed` metres a second.
    static constexpr float cCrouchDrop = 0.6f;
    /// Aiming also brings the camera down towards shoulder height, so the gun held at the chest is seen
    /// against the street beside the body rather than against the back.
    static constexpr float cAimDrop = 0.5f;
    static constexpr float cStanceSpeed = 2.5f;
    /// Share of `xSpeed` and `ySpeed` turned per unit of drag. A drag unit is 50 pixels over the drag
    /// speed, so at the default speed half the screen's width turns the view by 110 to 140 degrees on
    /// phones and desktops alike (250 × 0.024 = 6 degrees per unit); the distance steps keep the full gain.
    static constexpr float cDragTurn = 0.024f;
    static constexpr float cAimDistance = 1.2f;

    /// Continues the orbit from wherever the vehicle camera left the view, gliding into place.
    void ResetCamera();
    /// Wraps an angle once towards [-360, 360] and clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    static void Register();

private:
    /// Under this the distance counts as arrived.
    static constexpr float cDistanceSnap = 1e-4f;

    void SetCrosshair(bool enabled);
    /// One step of the distance towards `goal`; true when it was already there.
    bool PullDistance(float goal, float dt);
};

} // namespace game
