/*
 * Moves the main camera between play and an overhead pose by a blend that advances once per frame.
 * A key press in Update raises one of two flags, records where the glide starts and resets the
 * blend factor; GlideStep then runs on each Update until it reports arrival. The outward glide
 * leaves both follow cameras off, and the end of the return glide restores them from CameraBools.
 * Update checks MainCamera for null before it calls the helpers, which use it unchecked.
 */
#include "cameras/GangCamera.h"

#include "cameras/CameraOrbit.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/render/Camera.h"

namespace game {

using eng::Mathf;
using eng::Vector3;

void GangCamera::Start() {
    MainCamera = eng::Camera::Main();
    DidSetPos = {};
    CurrentPos = {};
    DidSetRot = {};
    CurrentRot = {};
    CameraBools = {};
    Arrow = eng::GameObject::Find("Arrow");
    if (MainCamera != nullptr) {
        MainCamera->SetCullingMask(eng::LayerMask::cEverything);
    }
}

// Copies the live pose, so a glide starts from wherever the camera stands, and clears the arrival
// flags, which would otherwise keep the axes from moving.
void GangCamera::BeginGlide() {
    DidSetPos = {};
    DidSetRot = {};
    const eng::Transform& t = MainCamera->GetGameObject().GetTransform();
    const Vector3 p = t.Position();
    const Vector3 e = t.EulerAngles();
    CurrentPos = {p.x, p.y, p.z};
    CurrentRot = {e.x, e.y, e.z};
}

void GangCamera::SetCameras(bool orbit, bool chase) {
    eng::GameObject& camera = MainCamera->GetGameObject();
    if (auto* o = camera.GetComponent<CameraOrbit>()) {
        o->SetEnabled(orbit);
    }
    if (auto* c = camera.GetComponent<eng::VehicleCamera>()) {
        c->SetEnabled(chase);
    }
}

bool GangCamera::GlideStep(const Vector3& position, const Vector3& euler) {
    // The factor grows while the remaining gap shrinks, which gives a soft start. With
    // SwitchVelocity 0 and 0.02 s frames it is 0.002, then 0.004, so a height going from 1 to 150
    // becomes 1.298, then about 1.89.
    SwitchVelocityFloat += eng::Time::DeltaTime() * 0.1f;
    const float goalPos[3] = {position.x, position.y, position.z};
    const float goalRot[3] = {euler.x, euler.y, euler.z};
    for (size_t i = 0; i < 3; ++i) {
        if (!DidSetPos[i]) {
            CurrentPos[i] = Mathf::Lerp(CurrentPos[i], goalPos[i], SwitchVelocityFloat);
            // A blend below 1 closes part of the gap but does not land on the goal, so an axis
            // within 0.1 is snapped to it and latched.
            if (Mathf::Abs(CurrentPos[i] - goalPos[i]) < 0.1f) {
                CurrentPos[i] = goalPos[i];
                DidSetPos[i] = true;
            }
        }
    }
    if (DidSetPos[0] && DidSetPos[1] && DidSetPos[2]) {
        DidSetPos[3] = true;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!DidSetRot[i]) {
            // Angles are blended as plain numbers with no wrap at 360, so 350 to 90 turns back
            // through 180.
            CurrentRot[i] = Mathf::LerpUnclamped(CurrentRot[i], goalRot[i], SwitchVelocityFloat);
            if (Mathf::Abs(CurrentRot[i] - goalRot[i]) < 0.1f) {
                CurrentRot[i] = goalRot[i];
                DidSetRot[i] = true;
            }
        }
    }
    eng::Transform& t = MainCamera->GetGameObject().GetTransform();
    t.SetPosition(Vector3(CurrentPos[0], CurrentPos[1], CurrentPos[2]));
    t.SetRotation(eng::Quaternion::Euler(CurrentRot[0], CurrentRot[1], CurrentRot[2]));
    return DidSetPos[3] && DidSetRot[0] && DidSetRot[1] && DidSetRot[2];
}

void GangCamera::Update() {
    if (MainCamera == nullptr) {
        return;
    }
    eng::GameObject& camera = MainCamera->GetGameObject();
    if (eng::Input::GetDevKeyDown(eng::KeyCode::V) && !ReturnCamera) {
        SwitchCamera = true;
        auto* orbit = camera.GetComponent<CameraOrbit>();
        auto* chase = camera.GetComponent<eng::VehicleCamera>();
        // Read before SetCameras turns both off. If neither is enabled, CameraBools keeps its
        // earlier value; if both are, the chase camera wins.
        if (orbit != nullptr && orbit->Enabled()) {
            CameraBools = {true, false};
        }
        if (chase != nullptr && chase->Enabled()) {
            CameraBools = {false, true};
        }
        SetCameras(false, false);
        BeginGlide();
        StartPos = camera.GetTransform().Position();
        StartRot = camera.GetTransform().EulerAngles();
        SwitchVelocityFloat = SwitchVelocity;
        if (Canvas1 != nullptr) {
            Canvas1->SetActive(false);
        }
        if (Canvas2 != nullptr) {
            Canvas2->SetActive(true);
        }
        if (Arrow != nullptr) {
            Arrow->SetActive(false);
        }
        MainCamera->SetCullingMask(cOverheadMask);
    }
    // Tested after the V block, which raises SwitchCamera, so the two glides cannot be started in
    // the same frame.
    if (eng::Input::GetDevKeyDown(eng::KeyCode::J) && !SwitchCamera) {
        ReturnCamera = true;
        BeginGlide();
        MainCamera->SetCullingMask(eng::LayerMask::cEverything);
        SwitchVelocityFloat = SwitchVelocity;
    }
    if (SwitchCamera && GlideStep(TargetPos, TargetRot)) {
        SwitchCamera = false;
    }
    if (ReturnCamera && GlideStep(StartPos, StartRot)) {
        // The follow cameras come back after the last step, since one enabled earlier could fight
        // the glide over the camera's position.
        SetCameras(CameraBools[0], CameraBools[1]);
        if (Canvas1 != nullptr) {
            Canvas1->SetActive(true);
        }
        if (Canvas2 != nullptr) {
            Canvas2->SetActive(false);
        }
        if (Arrow != nullptr) {
            Arrow->SetActive(true);
        }
        ReturnCamera = false;
    }
}

void GangCamera::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GangCamera", "SwitchCamera", &GangCamera::SwitchCamera);
    registry.Field("GangCamera", "ReturnCamera", &GangCamera::ReturnCamera);
    registry.Field("GangCamera", "StartPos", &GangCamera::StartPos);
    registry.Field("GangCamera", "TargetPos", &GangCamera::TargetPos);
    registry.Field("GangCamera", "StartRot", &GangCamera::StartRot);
    registry.Field("GangCamera", "TargetRot", &GangCamera::TargetRot);
    registry.Field("GangCamera", "SwitchVelocity", &GangCamera::SwitchVelocity);
    registry.Field("GangCamera", "SwitchVelocityFloat", &GangCamera::SwitchVelocityFloat);
}

} // namespace game
