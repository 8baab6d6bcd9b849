// GUIControls: taking the helicopter's controls and handing them back.
#include "game/GUIControls.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "flags/CarEnterExit.h"
#include "flags/CarSpawnScript.h"
#include "game/GUIControlsParts.h"
#include "vehicles/HelicopterControls.h"

namespace game {

using gui_parts::SetBoxEnabled;
using gui_parts::SetImageEnabled;
using gui_parts::Show;

// Moves control between the walking player and the helicopter in CurrentPlayer. FlyHelicopter
// wakes the flight script and the physics body, hides the player and flips the mode flags;
// ExitHelicopter shows him again, detaches him and sets those flags the other way. The flags, the
// visible control panels and the camera distance (15 in flight, 8 on foot) have to change
// together, so a change to one method usually needs its counterpart in the other.
void GUIControls::FlyHelicopter() {
    eng::GameObject* helicopter = CurrentPlayer.Get();
    if (helicopter == nullptr || Player == nullptr) {
        return;
    }
    if (auto* flight = helicopter->GetComponent<game::HelicopterControls>()) {
        flight->SetEnabled(true);
    }
    if (auto* body = helicopter->GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
    }
    Show(HelicopterControls, true);
    Show(DrivingControls, false);
    Player->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(false);
    }
    if (PlayerPos != nullptr) {
        // The parent is set before the local position is zeroed, because that position is measured
        // from the parent; in the other order PlayerPos would not end at the helicopter's origin.
        PlayerPos->GetTransform().SetParent(&helicopter->GetTransform(), true);
        PlayerPos->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    }
    Player->SetActive(false);
    Show(PlayerControls, false);
    FlyingHelicopter = true;
    PlayerOnly = false;
    PlayerControlling = false;
    if (auto* source = helicopter->GetComponentInChildren<eng::AudioSource>(true)) {
        source->SetEnabled(true);
    }
    SetBoxEnabled(EnterCarPos, false);
    SetEnterExitButton(true);
    VehicleControlling = true;
    flags::CarSpawnScript::CameraDistance = 15.0f;
}

void GUIControls::ExitHelicopter() {
    eng::GameObject* helicopter = CurrentPlayer.Get();
    // Only a missing player stops the exit. A missing helicopter does not, so the player still
    // gets his controls back, and the later uses of the helicopter test it again.
    if (Player == nullptr) {
        return;
    }
    Player->SetActive(true);
    if (helicopter != nullptr) {
        if (auto* flight = helicopter->GetComponent<game::HelicopterControls>()) {
            flight->SetEnabled(false);
        }
    }
    // Keeps the chase camera as it was for now; the second call below switches it off when the
    // player is placed directly.
    SetCameras(true, ChaseActive(), false);
    if (PlayerCamera != nullptr) {
        if (auto* lens = PlayerCamera->GetComponent<eng::Camera>()) {
            lens->SetEnabled(true);
        }
    }
    Show(HelicopterControls, false);
    Show(PlayerControls, true);
    eng::Transform& player = Player->GetTransform();
    // Must come before PlaceLeavingPlayer, which sets local angles that equal world angles only
    // without a parent.
    player.SetParent(nullptr, true);
    // RunLeavingSteps sets this flag when the door sequence is skipped. After a finished door
    // sequence it is false, and the player is not moved here.
    if (SetExitPlayer) {
        PlaceLeavingPlayer(1.5f);
        SetCameras(true, false, false);
    }
    Show(StickControls, true);
    if (auto* capsule = Player->GetComponent<eng::CapsuleCollider>()) {
        capsule->SetEnabled(true);
    }
    if (auto* body = Player->GetComponent<eng::Rigidbody>()) {
        body->SetUseGravity(true);
    }
    SetImageEnabled(JumpButtonNewX, true);
    InEnterPos = RotateCarDoor = DidRotateCarDoor = false;
    SetEnterPosY = false;
    ExitCar = false;
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(true);
    }
    if (PlayerPos != nullptr) {
        PlayerPos->GetTransform().SetParent(&player, true);
        PlayerPos->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    }
    PlayerOnly = true;
    FlyingHelicopter = false;
    PlayerControlling = true;
    VehicleControlling = false;
    // The pad's zone was entered before the flight and never left while the player was hidden aboard;
    // wherever the helicopter came down, the player is in the zone only if it reports him anew.
    flags::CarEnterExit::HelicopterAreaEntered = false;
    SetBoxEnabled(EnterCarPos, true);
    if (helicopter != nullptr) {
        if (auto* source = helicopter->GetComponent<eng::AudioSource>()) {
            source->SetEnabled(false);
        }
    }
    flags::CarSpawnScript::CameraDistance = 8.0f;
}

} // namespace game
