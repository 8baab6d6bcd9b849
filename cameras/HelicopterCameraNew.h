// The helicopter's chase camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Rigidbody;
}

namespace game {

/// Trails the helicopter behind its heading, chases its height, looks just above it and widens the
/// field of view with speed.
class HelicopterCameraNew : public eng::Component {
public:
    eng::Ref<eng::Transform> Helicopter;
    eng::Ref<eng::Rigidbody> playerRigid;
    float distance = 10.0f;
    float height = 5.0f;
    float defaultHeight = 0.0f;
    float heightOffset = 0.75f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float minimumFOV = 50.0f;
    float maximumFOV = 70.0f;
    float maximumTilt = 15.0f;
    float tiltAngle = 0.0f;

    /// Remembers the lens's field of view of the view it takes over.
    void OnEnable() override;
    /// Gives the lens back the field of view it had before the flight widened it.
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Register();

private:
    float mGroundFieldOfView = 0.0f;
    bool mHoldsFieldOfView = false;
};

} // namespace game
