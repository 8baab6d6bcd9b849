// Where the mission under way points the player: the goal marker on the map and the guide's target
// for each kind of mission.
#include "missions/CompleteMissions.h"

#include "cameras/CameraScript.h"
#include "engine/anim/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "flags/CarEnterExit.h"
#include "flags/CarSpawnScript.h"
#include "flags/GUIControls.h"
#include "flags/GunStoreScript.h"
#include "flags/ObjectPickup.h"
#include "flags/SaveGameScript.h"
#include "flags/StuntScript.h"
#include "missions/ActiveSwitch.h"
#include "traffic/SeekSteer.h"

#include <string>

namespace game {

namespace {

/// How the bomb hints ask for the bomb button: a tap on a touch screen, else the key or controller
/// button that presses it.
std::string ButtonPhrase() {
    const std::string& name = flags::GUIControls::EnterButtonName;
    // With a name of "E" the bomb hint reads "Go near the car and press E to set the bomb."; an
    // empty name gives "tap the button" in the same place.
    return name.empty() ? std::string("tap the button") : "press " + name;
}

} // namespace

using detail::SetActive;

// Null when `Camera` is unset or its object has no `CameraScript`, so callers must check. The
// component is looked up on each call rather than kept.
CameraScript* CompleteMissions::MapCamera() const {
    return Camera != nullptr ? Camera->GetGameObject().GetComponent<CameraScript>() : nullptr;
}

void CompleteMissions::ShowMapMarker(bool shown) {
    CameraScript* map = MapCamera();
    if (map == nullptr || map->Textures.empty() || map->Textures[0] == nullptr) {
        return;
    }
    // Only the renderer is switched, so the icon's object stays active and keeps its transform.
    if (auto* icon = map->Textures[0]->GetGameObject().GetComponent<eng::MeshRenderer>()) {
        icon->SetEnabled(shown);
    }
}

// Each branch works out the current step again from the shared flags, so the guidance follows the
// player back as well as forward. A kind outside 1 to 10 changes nothing.
void CompleteMissions::GuideKind() {
    switch (Kind()) {
    case 1:
        GuideDelivery();
        break;
    case 2:
        // After the save no new target is set here, so the last one stays in place.
        if (!flags::SaveGameScript::SavedInHouse2) {
            SetCameraTarget(House.Get());
        }
        break;
    case 3:
        GuideGarage();
        break;
    case 4:
        GuideRange();
        break;
    case 5:
        GuideStunt();
        break;
    case 6:
        GuidePoliceCar();
        break;
    case 7:
        if (!flags::ObjectPickup::PickedUpBox) {
            SetCameraTarget(Mission7Box.Get());
        } else {
            SetActive(Mission7FinishPoint.Get(), true);
            SetCameraTarget(Mission7FinishPoint.Get());
        }
        break;
    case 8:
        GuideHelicopter();
        break;
    case 9:
        GuideBuggy();
        break;
    case 10:
        GuideBomb();
        break;
    default:
        break;
    }
}

void CompleteMissions::GuideDelivery() {
    if (!flags::GUIControls::DrivingMission1Car) {
        SetCameraTarget(Mission1Car.Get());
        // Leaving the car hides the destination again, so it shows only while the mission car is
        // being driven.
        SetActive(FinishPoint.Get(), false);
        return;
    }
    SetActive(FinishPoint.Get(), true);
    // `DrivingCar1` makes this a one-time message: leaving the car doesn't clear it here, so
    // getting back in doesn't repeat the text.
    if (!DrivingCar1) {
        ShowMessage("Now drive the car to its destination", 3.0f);
        flags::ObjectPickup::StartPickupCountdown = false;
        DrivingCar1 = true;
    }
    SetCameraTarget(FinishPoint.Get());
}

// Two flags give four steps: outside without the car, the entrance; inside without it, the car for
// sale; inside with it, the exit; outside with it, `Mission7Car`.
void CompleteMissions::GuideGarage() {
    const bool inGarage = flags::SaveGameScript::EnteredGarage;
    const bool bought = flags::SaveGameScript::BoughtCar1;
    if (!inGarage && !bought) {
        SetCameraTarget(GarageEnter.Get());
    } else if (inGarage && !bought) {
        SetCameraTarget(BuyCar1.Get());
    } else if (inGarage) {
        SetCameraTarget(GarageExit.Get());
    } else {
        SetCameraTarget(Mission7Car.Get());
        SetActive(BuyCar2.Get(), true);
        SetActive(BuyCar3.Get(), true);
    }
}

void CompleteMissions::GuideRange() {
    // The level test matches the last branch below, which hides the arrow once the target is
    // entered and the level is no longer 1. Without it the arrow would be switched on and off
    // again in the same call.
    if (Arrow != nullptr && !Arrow->ActiveSelf() && flags::GunStoreScript::Level == 1 && ShowArrow) {
        Arrow->SetActive(true);
    }
    if (!flags::CarEnterExit::InGunStore) {
        SetCameraTarget(GunStoreEnter.Get());
    } else if (!flags::GunStoreScript::TargetEntered) {
        SetCameraTarget(TargetPointred.Get());
    } else if (flags::GunStoreScript::Level == 1) {
        SetCameraTarget(Target1.Get());
    } else {
        SetActive(Arrow.Get(), false);
    }
}

void CompleteMissions::GuideStunt() {
    // Returning early leaves the arrow, map marker and target as they were.
    if (flags::GUIControls::PlayerOnly || flags::StuntScript::EnteredStunts) {
        return;
    }
    if (ShowArrow) {
        SetActive(Arrow.Get(), true);
    }
    ShowMapMarker(true);
    SetCameraTarget(Mission8Stunt.Get());
}

void CompleteMissions::GuidePoliceCar() {
    if (flags::GUIControls::DrivingMission6Car) {
        SetActive(Mission6Pointred.Get(), true);
        SetCameraTarget(Mission6Pointred.Get());
        return;
    }
    // The search through the traffic runs only while no car is held; a found one is kept for later
    // calls.
    if (PoliceCar1 == nullptr) {
        if (eng::GameObject* traffic = eng::GameObject::Find("AI")) {
            for (eng::Animation* animation : traffic->GetComponentsInChildren<eng::Animation>()) {
                const auto* driver = animation->GetGameObject().GetComponent<SeekSteer>();
                if (driver != nullptr && driver->MissionCar) {
                    // The loop doesn't stop at a match, so with several mission cars the last one
                    // found is used.
                    PoliceCar1 = &animation->GetGameObject().GetTransform();
                }
            }
        }
        flags::CarSpawnScript::SpawnCar5 = true;
    }
    // Tested again because the search above may have just filled it, in which case the car becomes
    // the target in this same call.
    if (PoliceCar1 != nullptr) {
        SetCameraTarget(PoliceCar1.Get());
    }
    SetActive(Mission6Pointred.Get(), false);
}

void CompleteMissions::GuideHelicopter() {
    if (!flags::GUIControls::FlyingHelicopter) {
        SetCameraTarget(Helicopter.Get());
        return;
    }
    if (!flags::ObjectPickup::PickedUpBox1) {
        // The pick-up points are object references, so each is checked before its transform is
        // taken; an unset one passes a null target.
        SetCameraTarget(Mission10PickupPoint1 != nullptr ? &Mission10PickupPoint1->GetTransform() : nullptr);
    } else if (!flags::ObjectPickup::PickedUpBox2) {
        SetCameraTarget(Mission10PickUpPoint2 != nullptr ? &Mission10PickUpPoint2->GetTransform() : nullptr);
        // Each step hides the point just used. With box 1 taken and box 2 not, point 2 becomes the
        // target and point 1 goes dark.
        SetActive(Mission10PickupPoint1.Get(), false);
    } else if (!flags::ObjectPickup::PickedUpBox3) {
        SetCameraTarget(Mission10PickUpPoint3 != nullptr ? &Mission10PickUpPoint3->GetTransform() : nullptr);
        SetActive(Mission10PickUpPoint2.Get(), false);
    } else if (!flags::ObjectPickup::EnteredM10FinishPoint) {
        SetCameraTarget(Mission10FinishPoint != nullptr ? &Mission10FinishPoint->GetTransform() : nullptr);
        SetActive(Mission10PickUpPoint3.Get(), false);
    }
}

void CompleteMissions::GuideBuggy() {
    const bool driving = flags::GUIControls::DrivingMission9Car;
    if (driving) {
        SetActive(Mission4FinishPoint.Get(), true);
        SetCameraTarget(Mission4FinishPoint.Get());
    } else {
        SetCameraTarget(Buggy.Get());
    }
    // `EnteredBuggy` holds the driving state last announced, so a message appears only when it
    // changes. Before the first ride both are false and neither message shows.
    if (driving && !EnteredBuggy) {
        ShowMessage("Now drive the buggy to the city.", 3.0f);
        EnteredBuggy = true;
    } else if (EnteredBuggy && !driving) {
        ShowMessage("Enter the buggy.", 3.0f);
        EnteredBuggy = false;
    }
}

void CompleteMissions::GuideBomb() {
    if (!flags::ObjectPickup::PickedUpBomb) {
        SetCameraTarget(Mission5Satchel.Get());
    } else {
        SetCameraTarget(Mission5Car.Get());
        // The flag is a one-time cue: clearing it keeps the message from restarting on later
        // calls, and the car is activated along with it.
        if (flags::ObjectPickup::StartPickupCountdown) {
            ShowMessage("Now set the bomb up under the car.", 3.0f);
            flags::ObjectPickup::StartPickupCountdown = false;
            SetActive(Mission5Car.Get(), true);
        }
    }
    // This hint is for the ring between the two zones, inside the danger zone but not yet in the
    // bomb zone. Clearing `StartTextCountdown` holds it back until that flag is raised again.
    if (flags::CarEnterExit::InDangerZone && !flags::CarEnterExit::InBombZone &&
        flags::CarEnterExit::StartTextCountdown && flags::ObjectPickup::PickedUpBomb) {
        ShowMessage("Go near the car and " + ButtonPhrase() + " to set the bomb.", 2.0f);
        flags::CarEnterExit::StartTextCountdown = false;
    }
    // Unlike the hint above, this doesn't wait for `StartTextCountdown`, so it is renewed on every
    // call while the player stays in the zone with the bomb set. Coming second, it also replaces
    // that hint if both apply.
    if (flags::CarEnterExit::InDangerZone && SetBomb) {
        ShowMessage("Get away from the car and " + ButtonPhrase() + " to detonate the bomb.", 2.0f);
        flags::CarEnterExit::StartTextCountdown = false;
        // The guidance is hidden after the target was set above, since the player now has to move
        // away from the car it points to.
        ShowMapMarker(false);
        SetActive(Arrow.Get(), false);
    }
}

} // namespace game
