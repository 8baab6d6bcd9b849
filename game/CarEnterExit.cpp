/*
 * Reacts to the player's trigger contacts by the name of the object touched. Entering a car's zone
 * selects that car for the camera, the shared flags and the enter button; leaving one drops the
 * selection and opens a one-second window in which OnTriggerStay may select another car. The store
 * contacts move the player and switch the store's walls, weapons and range script together. Update
 * only runs the two timers, and OnAnimatorIK places the left hand while a car is being entered.
 */
#include "game/CarEnterExit.h"

#include "combat/GunIK.h"
#include "economy/GunStoreScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Store.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "flags/CameraControls.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"
#include "flags/GunStoreScript.h"
#include "game/GUIControls.h"
#include "traffic/CarScript.h"
#include "vehicles/RotateWheels.h"

namespace game {

GUIControls* CarEnterExit::Controller() const {
    return GuiObject != nullptr ? GuiObject->GetComponent<GUIControls>() : nullptr;
}

void CarEnterExit::ShowButton(bool shown) {
    if (GUIControls* controller = Controller()) {
        controller->SetEnterExitButton(shown);
    }
}

void CarEnterExit::Start() {
    InDangerZone = InBombZone = StartTextCountdown = StartHelicopterText = false;
    HelicopterTextTimer = 3.0f;
    ShowButton(false);
    InGunStore = false;
    // Emptied first so that running Start again does not list each wall twice.
    GunStoreColliders.clear();
    if (GunStore != nullptr) {
        for (eng::MeshCollider* wall : GunStore->GetComponentsInChildren<eng::MeshCollider>()) {
            GunStoreColliders.emplace_back(wall);
        }
    }
    CharacterAnimator = GetComponent<eng::Animator>();
    // The walls stay off until a "GunStoreEnter" contact turns them on; "GunStoreExit" turns them
    // off again.
    SetGunStoreColliders(false);
}

void CarEnterExit::SetGunStoreColliders(bool enabled) {
    for (auto& wall : GunStoreColliders) {
        if (wall != nullptr) {
            wall->SetEnabled(enabled);
        }
    }
}

void CarEnterExit::Update() {
    if (StartHelicopterText) {
        HelicopterTextTimer -= eng::Time::DeltaTime();
        if (HelicopterText != nullptr) {
            HelicopterText->SetEnabled(true);
            HelicopterText->SetText(cLockedText);
        }
    }
    // Checked outside the block above, so the frame that uses up the three seconds also hides the
    // text. Refilling the timer here gives the next contact its full time and keeps this branch
    // from running every frame.
    if (HelicopterTextTimer <= 0.0f) {
        if (HelicopterText != nullptr) {
            HelicopterText->SetEnabled(false);
        }
        StartHelicopterText = false;
        HelicopterTextTimer = 3.0f;
    }
    // The window opened by OnTriggerExit. It closes when the second has run out, or earlier when
    // OnTriggerStay selects a car.
    if (StartEnterTimer) {
        if (EnterTimer > 0.0f) {
            EnterTimer -= eng::Time::DeltaTime();
        }
        if (EnterTimer <= 0.0f) {
            StartEnterTimer = false;
        }
    }
}

bool CarEnterExit::Selectable(eng::Collider& area) {
    // Every boarding zone belongs to a car; a zone without one is never selected.
    const auto* car = area.GetGameObject().GetComponentInParent<CarScript>(true);
    return car != nullptr && !car->DidExplode;
}

// Takes the zone's direct parent as the car, whereas Selectable searches further up for the
// CarScript. A zone without a parent changes nothing.
void CarEnterExit::SelectCar(eng::Collider& area) {
    eng::Transform* parent = area.GetGameObject().GetTransform().Parent();
    if (parent == nullptr) {
        return;
    }
    eng::GameObject& car = parent->GetGameObject();
    CurrentPlayer = &car;
    // The wheel script is switched off on the selected car, except on an object named "Cars" or
    // tagged "MissionCar", where it is left as it is.
    if (car.Name() != "Cars" && !car.CompareTag("MissionCar")) {
        if (auto* wheels = car.GetComponentInChildren<RotateWheels>(true)) {
            wheels->SetEnabled(false);
        }
    }
    if (Camera != nullptr) {
        if (auto* chase = Camera->GetComponent<eng::VehicleCamera>()) {
            chase->Target = &car.GetTransform();
        }
    }
    // The shared copy of the selection. OnTriggerExit clears only the member CurrentPlayer, so
    // this one keeps the last selected car.
    flags::GUIControls::CurrentPlayer = &car;
    ShowButton(true);
}

void CarEnterExit::EnterTargetPad(eng::Collider& pad) {
    if (GunStoreCube != nullptr) {
        if (auto* box = GunStoreCube->GetComponent<eng::BoxCollider>()) {
            box->SetEnabled(false);
        }
    }
    flags::GUIControls::SetWeaponTarget = true;
    flags::GunStoreScript::TargetEntered = true;
    flags::GunStoreScript::ShowText = true;
    // Computed from the stored setting and not from the current velocity, so repeated visits do
    // not halve it again: a stored 2.0 gives 1.0 each time.
    flags::CameraControls::CameraVelocity = eng::Store::Instance().GetFloat("CameraVelocity") * 0.5f;
    if (Player != nullptr) {
        if (auto* guns = Player->GetComponent<GunIK>()) {
            guns->SetPistol();
        }
    }
    if (WeaponBox != nullptr) {
        // The search can return the box's own image as well, hence the name check that keeps it
        // visible. Every other image goes off before the first child's comes back on; the other
        // order would hide that one too.
        for (eng::RawImage* image : WeaponBox->GetComponentsInChildren<eng::RawImage>(true)) {
            if (image->GetGameObject().Name() != "WeaponBox") {
                image->SetEnabled(false);
            }
        }
        if (WeaponBox->GetTransform().ChildCount() > 0) {
            if (auto* first =
                    WeaponBox->GetTransform().GetChild(0)->GetGameObject().GetComponent<eng::RawImage>()) {
                first->SetEnabled(true);
            }
        }
    }
    // With its collider off the pad cannot be entered again until other code enables it.
    pad.SetEnabled(false);
    if (auto* renderer = pad.GetGameObject().GetComponent<eng::MeshRenderer>()) {
        renderer->SetEnabled(false);
    }
}

void CarEnterExit::OnTriggerEnter(eng::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    // No new car is selected while the shared EnterCar flag is set, and an exploded car is never
    // offered.
    if (name == "EnterArea" && !flags::GUIControls::EnterCar && Selectable(other)) {
        SelectCar(other);
    }
    if (name == "DangerZone") {
        InDangerZone = true;
        StartTextCountdown = true;
    }
    if (name == "BombZone") {
        InBombZone = true;
        StartTextCountdown = true;
    }
    if (name == "HelicopterArea") {
        HelicopterAreaEntered = true;
        // With the limit at 6, a CurrentMission of 7 shows the button, while 6 still gives the
        // locked text.
        if (flags::CompleteMissions::CurrentMission > cHelicopterMission) {
            ShowButton(true);
        } else {
            StartHelicopterText = true;
            if (HelicopterText != nullptr) {
                HelicopterText->SetEnabled(true);
                HelicopterText->SetText(cLockedText);
            }
        }
    }
    eng::Transform& self = GetGameObject().GetTransform();
    // The player is moved to the marker first, then the store is switched on around them. Each
    // reference is checked by itself, so a missing one skips only its own step.
    if (name == "GunStoreEnter") {
        if (GunStoreEnter != nullptr) {
            self.SetPosition(GunStoreEnter->GetTransform().Position());
        }
        if (GunStore != nullptr) {
            if (auto* range = GunStore->GetComponent<GunStoreScript>()) {
                range->SetEnabled(true);
            }
        }
        if (GunStoreCube != nullptr) {
            if (auto* box = GunStoreCube->GetComponent<eng::BoxCollider>()) {
                box->SetEnabled(true);
            }
        }
        if (GunStoreWeapons != nullptr) {
            GunStoreWeapons->SetActive(true);
        }
        SetGunStoreColliders(true);
        InGunStore = true;
    }
    if (name == "GunStoreExit") {
        if (GunStoreExit != nullptr) {
            self.SetPosition(GunStoreExit->GetTransform().Position());
        }
        if (GunStore != nullptr) {
            if (auto* range = GunStore->GetComponent<GunStoreScript>()) {
                range->SetEnabled(false);
            }
        }
        if (GunStoreWeapons != nullptr) {
            GunStoreWeapons->SetActive(false);
        }
        SetGunStoreColliders(false);
        InGunStore = false;
    }
    if (name == "TargetEnter") {
        EnterTargetPad(other);
    }
}

// Covers overlapping zones. If the player stands in the zones of cars A and B and leaves A, the
// exit clears the selection, and B sends no new enter contact because the player is already
// inside. Within the next second this selects B instead.
void CarEnterExit::OnTriggerStay(eng::Collider& other) {
    if (StartEnterTimer && !flags::GUIControls::EnterCar && other.GetGameObject().Name() == "EnterArea" &&
        Selectable(other)) {
        SelectCar(other);
        // Ends the window, so one exit leads to at most one selection here.
        StartEnterTimer = false;
    }
}

void CarEnterExit::OnTriggerExit(eng::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    if (name == "EnterArea") {
        // Cleared on leaving any car's zone, even when a different car is the selected one; the
        // window started below lets a zone still being touched win it back.
        CurrentPlayer = nullptr;
        ShowButton(false);
        StartEnterTimer = true;
        EnterTimer = 1.0f;
    }
    if (name == "DangerZone") {
        InDangerZone = false;
    }
    if (name == "BombZone") {
        InBombZone = false;
    }
    if (name == "HelicopterArea") {
        HelicopterAreaEntered = false;
        ShowButton(false);
    }
}

void CarEnterExit::OnAnimatorIK(int) {
    // This EnterCar is the one the class inherits, separate from the flags::GUIControls::EnterCar
    // that the trigger methods test.
    if (!EnterCar || CarDoorHandle == nullptr || CharacterAnimator == nullptr) {
        return;
    }
    using Goal = eng::Animator::IKGoal;
    // A look weight of zero leaves the head to the animation, and full weights on the left hand
    // pin it to the handle. The goals are set anew on each call, so the hand follows a moving car.
    CharacterAnimator->SetLookAtWeight(0.0f);
    CharacterAnimator->SetIKPositionWeight(Goal::LeftHand, 1.0f);
    CharacterAnimator->SetIKRotationWeight(Goal::LeftHand, 1.0f);
    CharacterAnimator->SetIKPosition(Goal::LeftHand, CarDoorHandle->Position());
    CharacterAnimator->SetIKRotation(Goal::LeftHand, CarDoorHandle->Rotation());
}

void CarEnterExit::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CarEnterExit", "CurrentPlayer", &CarEnterExit::CurrentPlayer);
    registry.Field("CarEnterExit", "StartEnterTimer", &CarEnterExit::StartEnterTimer);
    registry.Field("CarEnterExit", "EnterTimer", &CarEnterExit::EnterTimer);
}

} // namespace game
