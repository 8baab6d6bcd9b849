/*
 * Runs the missions one at a time from a marker in the city. The player entering the trigger
 * starts the entry of MissionInts at index CurrentMission, and StartKind switches on what its kind
 * needs. Update then runs the clocks and ends the mission through FailMission, FinishMission or
 * MissionCompleted, the last of which pays and moves CurrentMission on. Progress made elsewhere
 * arrives as shared flags, such as those of ObjectPickup and SaveGameScript, which are polled
 * here. MissionsCompleting tells a running mission from the wait between two.
 */
#include "missions/CompleteMissions.h"

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Store.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "flags/CarEnterExit.h"
#include "flags/GUIControls.h"
#include "flags/GunStoreScript.h"
#include "flags/ObjectPickup.h"
#include "flags/SaveGameScript.h"
#include "flags/StuntScript.h"
#include "missions/ActiveSwitch.h"
#include "missions/MissionClock.h"

namespace game {

using detail::SetActive;

namespace {

// The texts begin with a colon because StartKind puts "Mission" and the number in front. An
// unknown kind adds nothing, which leaves just the number.
const char* KindText(int kind) {
    switch (kind) {
    case 1:
        return ": Get the car and\ndrive it to its destination.";
    case 2:
        return ": Buy a building and save a game there.";
    case 3:
        return ": Buy a car from the garage.";
    case 4:
        return ": Complete level 5 at the target shoot.";
    case 5:
        return ": Get a car and complete a stunt.";
    case 6:
        return ": Steal a police car.";
    case 7:
        return ": Pick up the box and take it to the mountains.";
    case 8:
        return ": Get the helicopter and pick up the packages from the buildings.";
    case 9:
        return ": Find the buggy in the mountains.";
    case 10:
        return ": Pick up the bomb and set it up under a car.";
    default:
        return "";
    }
}

void EnableLabel(eng::Text* label, bool enabled) {
    if (label != nullptr) {
        label->SetEnabled(enabled);
    }
}

// Enables the label as well, because the countdowns in Update hide a message by disabling its
// label, not by emptying it.
void SetLabelText(eng::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetEnabled(true);
        label->SetText(text);
    }
}

} // namespace

void CompleteMissions::Start() {
    eng::Store& store = eng::Store::Instance();
    ShownMissionsTextInt = store.GetInt("ShownMissionsTextInt");
    if (BlowBomb != nullptr) {
        BlowBomb->OnClick().AddListener([this] { OnBlowBombClick(); });
    }
    SetActive(Buggy.Get(), CurrentMissionInt > 8.0f);
    // The hint needs both the stored mark and the flag of this run to be unset. Both are set right
    // here, so a reload of the city does not repeat it.
    if (ShownMissionsTextInt == 0 && !ShownMissionsText) {
        StartCountdown = true;
        SetLabelText(GameText.Get(), "Enter the red marker to start completing missions");
        flags::ObjectPickup::StartPickupCountdown = false;
        TextCountdown = 3.0f;
        ShownMissionsText = true;
        store.SetInt("ShownMissionsTextInt", 1);
    }
    MissionTime = cMissionTime;
    EnableLabel(TimeLeftText.Get(), false);
    // Gives null for a name that is not found; the SetActive helpers accept null, so a scene
    // without the object still starts.
    const auto lookUp = [](const char* name) -> eng::Transform* {
        eng::GameObject* found = eng::GameObject::Find(name);
        return found != nullptr ? &found->GetTransform() : nullptr;
    };
    Mission1Car = lookUp("Mission1Car");
    Mission6Pointred = lookUp("Mission6Pointred");
    Mission7Box = lookUp("Mission7Box");
    // The references are taken before the objects go off, so StartKind can switch the car and the
    // box on again through them.
    SetActive(Mission1Car.Get(), false);
    SetActive(Mission6Pointred.Get(), false);
    SetActive(Mission7Box.Get(), false);
    SetActive(Mission10.Get(), false);
    MissionsCompleting = false;
    StartMissionCountdown = false;
    StartCompletionCountdown = false;
    EnteredBuggy = false;
    SetBomb = false;
    BlowUpCar = false;
    SetActive(Buildings.Get(), true);
    CurrentMissionInt = store.GetFloat("CurrentMissionInt");
    // Zero counts as not yet stored, and kind 1 takes its place.
    if (CurrentMissionInt == 0.0f) {
        CurrentMissionInt = 1.0f;
        store.SetFloat("CurrentMissionInt", 1.0f);
    }
    TotalMissions = static_cast<int>(MissionInts.size());
    CurrentMission = store.GetInt("CurrentMission");
    // CurrentMission is an index from 0, so a value equal to the list's size means that the list
    // is done: with 10 entries the last one is 9, and 10 removes arrow, map marker and mission
    // point.
    if (CurrentMission >= TotalMissions) {
        SetActive(Arrow.Get(), false);
        ShowMapMarker(false);
        SetActive(MissionPoint.Get(), false);
    }
}

void CompleteMissions::OnTriggerEnter(eng::Collider& other) {
    const eng::GameObject& entering = other.GetGameObject();
    // The range check protects the index into MissionInts that StartMission takes without a check
    // of its own.
    if (entering.CompareTag("Player") && !MissionsCompleting && CurrentMission >= 0 &&
        CurrentMission < TotalMissions) {
        StartMission();
    }
    // A car does not start a mission; it only brings up a text for 3 seconds. Update runs that
    // timer between missions, and OnTriggerExit hides the text sooner if the car leaves.
    if (entering.CompareTag("PlayerCar") || entering.CompareTag("MissionCar")) {
        EnableLabel(CarMissionsText.Get(), true);
        StartCarMissionsTimer = true;
        CarMissionsTextTimer = 3.0f;
    }
    // Gives the mission text 4 seconds. Update hides the marker once 3 are left, so it vanishes
    // about a second after the mission starts.
    TextCountdown = 4.0f;
}

void CompleteMissions::OnTriggerExit(eng::Collider& other) {
    const eng::GameObject& leaving = other.GetGameObject();
    if (leaving.CompareTag("PlayerCar") || leaving.CompareTag("MissionCar")) {
        EnableLabel(CarMissionsText.Get(), false);
    }
}

// CurrentMission must be a valid index. Buildings go off for the mission, and each of the three
// ways to end it switches them on again.
void CompleteMissions::StartMission() {
    MissionsCompleting = true;
    if (CameraScript* map = MapCamera()) {
        map->ResetTextures();
    }
    SetActive(Buildings.Get(), false);
    StartCountdown = true;
    EnableLabel(GameText.Get(), true);
    // Starts the clock without setting it: MissionTime still holds what Start or the last
    // mission's end left there, unless StartKind replaces it.
    StartMissionCountdown = true;
    EnableLabel(TimeLeftText.Get(), true);
    CurrentMissionInt = static_cast<float>(MissionInts[static_cast<size_t>(CurrentMission)]);
    StartKind();
}

// Shows the number of the mission, not of its kind: index 0 with kind 3 reads "Mission 1: Buy a
// car from the garage."
void CompleteMissions::StartKind() {
    const int kind = Kind();
    SetLabelText(GameText.Get(), "Mission " + std::to_string(CurrentMission + 1) + KindText(kind));
    // Digits in the members' names do not follow the kind: kind 5 uses Mission8Pointred, kind 8
    // uses Mission10 and kind 10 uses the Mission5 objects.
    switch (kind) {
    case 1:
        SetActive(Mission1Car.Get(), true);
        break;
    case 2:
        // Undoes the switch-off in StartMission, as this kind is about buying a building and
        // saving there.
        SetActive(Buildings.Get(), true);
        break;
    case 3:
        SetActive(BuyCar2.Get(), false);
        SetActive(BuyCar3.Get(), false);
        break;
    case 5:
        ShowMapMarker(false);
        SetActive(Mission8Pointred.Get(), true);
        break;
    case 7:
        SetActive(Mission7PickUpPoint.Get(), true);
        SetActive(Mission7Box.Get(), true);
        break;
    case 8:
        // This kind runs on a time of its own; the next ending puts cMissionTime back.
        MissionTime = cHelicopterMissionTime;
        SetActive(Mission10.Get(), true);
        break;
    case 9:
        SetActive(Buggy.Get(), true);
        break;
    case 10:
        SetActive(Mission5PickUpPoint.Get(), true);
        SetActive(Mission5Satchel.Get(), true);
        break;
    default:
        break;
    }
    SetActive(Arrow.Get(), kind != 5);
}

// The order of the steps matters. Clocks move first, then a timeout is tested, then the ways to
// succeed, so each test sees this frame's time and the state left by the tests before it.
void CompleteMissions::Update() {
    const float dt = eng::Time::DeltaTime();
    if (!MissionsCompleting && CurrentMission < TotalMissions) {
        SetCameraTarget(MissionPoint.Get());
        if (StartCarMissionsTimer) {
            CarMissionsTextTimer -= dt;
            if (CarMissionsTextTimer < 0.0f) {
                EnableLabel(CarMissionsText.Get(), false);
                StartCarMissionsTimer = false;
            }
        }
    }
    if (eng::Input::GetDevKeyDown(eng::KeyCode::Y)) {
        MissionCompleted(cReward);
    }
    if (MissionsCompleting) {
        GuideKind();
    }
    // A message's clock waits while the start screen or the first-run device check covers the city, so
    // the first hint is still there when the player first sees the street.
    if (StartCountdown && !flags::GUIControls::StartScreenShown) {
        TextCountdown -= dt;
    }
    if (StartMissionCountdown) {
        MissionTime -= dt;
        // While TargetEntered is set the label is left alone, but MissionTime above keeps falling.
        if (!flags::GunStoreScript::TargetEntered && TimeLeftText != nullptr) {
            TimeLeftText->SetText(MissionClock::ClockText(MissionTime));
        }
    }
    if (StartCompletionCountdown) {
        CompletionCountdown -= dt;
    }
    // Going back to 4 lifts the countdown above zero, so this runs once per message and not in
    // every later frame.
    if (TextCountdown <= 0.0f) {
        EnableLabel(GameText.Get(), false);
        StartCountdown = false;
        TextCountdown = 4.0f;
    }
    // Tested before any success below. FailMission clears MissionsCompleting, which skips
    // CompleteKind, and raises StartCompletionCountdown, which blocks the completion by pick-up,
    // so a mission that runs out of time in this frame pays nothing.
    if (MissionTime <= 0.0f && MissionsCompleting) {
        FailMission();
    }
    if (CompletionCountdown <= 0.0f) {
        EnableLabel(GameText.Get(), false);
        CompletionCountdown = 3.0f;
        StartCompletionCountdown = false;
        // Lowering the flag together with the countdown arms the completion by pick-up for a later
        // mission.
        flags::ObjectPickup::CanStartCompletionCountdown = false;
    }
    if (TextCountdown <= 3.0f && MissionsCompleting) {
        ShowMarker(false);
    }
    // StartCompletionCountdown works as a latch: the flag may stay up for the whole countdown, yet
    // the reward is paid once.
    if (flags::ObjectPickup::CanStartCompletionCountdown && !StartCompletionCountdown) {
        StartCompletionCountdown = true;
        SetCameraTarget(MissionPoint.Get());
        EnableLabel(TimeLeftText.Get(), false);
        MissionTime = cMissionTime;
        TextCountdown = 3.0f;
        SetLabelText(GameText.Get(), "Mission Completed! +$5000");
        MissionCompleted(cReward);
    }
    // Asked again because a failure or a completion above may have ended the mission in this same
    // frame.
    if (MissionsCompleting) {
        CompleteKind();
    }
    if (flags::ObjectPickup::EnteredFinish) {
        FinishMission();
    }
    KindState();
}

// CurrentMission stays as it is, so the marker offers the same mission again.
void CompleteMissions::FailMission() {
    SetLabelText(GameText.Get(), "Didn't complete mission.");
    // Borrows the completion countdown to take the failure text down.
    StartCompletionCountdown = true;
    StartMissionCountdown = false;
    MissionTime = cMissionTime;
    MissionsCompleting = false;
    SetActive(Buildings.Get(), true);
    SetActive(Arrow.Get(), true);
    SetCameraTarget(MissionPoint.Get());
    EnableLabel(TimeLeftText.Get(), false);
    ShowMarker(true);
    // The box counts as not picked up, so a new try does not begin with it already in hand.
    flags::ObjectPickup::PickedUpBox = false;
}

// Ends the running state without paying or moving CurrentMission on; those belong to
// MissionCompleted. EnteredFinish is cleared here so that Update does not come back in the next
// frame.
void CompleteMissions::FinishMission() {
    ShowMarker(true);
    flags::ObjectPickup::EnteredFinish = false;
    MissionsCompleting = false;
    SetActive(Buildings.Get(), true);
    StartMissionCountdown = false;
    MissionTime = cMissionTime;
    SetActive(FinishPoint.Get(), false);
    if (Kind() == 6) {
        // Replaces the cMissionTime set just above, so this has to stay after it.
        MissionTime = cAfterPoliceMissionTime;
        SetActive(Mission7FinishPoint.Get(), false);
    }
}

// Guides the player in one of two ways. With ShowArrow the arrow is turned to the target on each
// call, and a null target leaves it as it was; otherwise the first entry of the map camera's
// Transforms is pointed at the target and the arrow is kept hidden.
void CompleteMissions::SetCameraTarget(eng::Transform* Target) {
    if (ShowArrow) {
        if (Arrow != nullptr && Target != nullptr) {
            Arrow->GetTransform().LookAt(*Target);
        }
        return;
    }
    // Limits the map update to about twice a second. Each call takes off a whole frame's time, so
    // several calls in one frame shorten that wait.
    CameraTimer -= eng::Time::DeltaTime();
    if (CameraTimer <= 0.0f) {
        CameraScript* map = MapCamera();
        if (map != nullptr && !map->Transforms.empty() && map->Transforms[0].Get() != Target) {
            map->Transforms[0] = Target;
        }
        CameraTimer = 0.5f;
    }
    // Repeated on each call because StartKind and FailMission may switch the arrow on without
    // looking at ShowArrow.
    if (Arrow != nullptr && Arrow->ActiveSelf()) {
        Arrow->SetActive(false);
    }
}

// Changes the coins and the mission index in memory only; a caller that needs them in the store
// writes them itself, as CompleteKind does for kind 2. The caller also sets the message, since
// only the label is enabled here.
void CompleteMissions::MissionCompleted(int TotalCoins) {
    EnableLabel(GameText.Get(), true);
    StartCompletionCountdown = true;
    // Shorter than the 3 seconds of TextCountdown, so this countdown is the one that takes the
    // message down.
    CompletionCountdown = 2.0f;
    EnableLabel(TimeLeftText.Get(), false);
    MissionTime = cMissionTime;
    TextCountdown = 3.0f;
    StartMissionCountdown = false;
    MissionsCompleting = false;
    SetActive(Buildings.Get(), true);
    // Saturates, so a reward on top of a nearly full purse stops at the limit instead of
    // overflowing.
    flags::GUIControls::TotalCoins = eng::Mathf::SaturatingAdd(flags::GUIControls::TotalCoins, TotalCoins);
    ShowMarker(true);
    CurrentMission += 1;
    // Hides the marker shown just above when no entry is left, so the finished list offers nothing
    // to enter.
    if (CurrentMission >= TotalMissions) {
        ShowMarker(false);
    }
    if (Kind() == 7) {
        SetActive(eng::GameObject::Find("Mission 7"), false);
    } else if (Kind() == 8) {
        SetActive(Mission10FinishPoint.Get(), false);
    }
    // CurrentMission has already moved on, so 9 means that the entry at index 9 comes next.
    if (CurrentMission == 9) {
        SetActive(Mission4FinishPoint.Get(), false);
    }
}

// Raising StartCountdown is what makes Update count the message down; with zero seconds or less
// the next Update hides it.
void CompleteMissions::ShowMessage(const std::string& text, float seconds) {
    StartCountdown = true;
    SetLabelText(GameText.Get(), text);
    TextCountdown = seconds;
}

void CompleteMissions::ShowMarker(bool shown) {
    // The marker's look is every renderer under it: the disc on the ground and the tall column above it.
    for (auto* renderer : GetGameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) {
        renderer->SetEnabled(shown);
    }
    // The capsule goes on and off with the look, so a hidden marker does not keep an enabled
    // capsule.
    if (auto* capsule = GetGameObject().GetComponent<eng::CapsuleCollider>()) {
        capsule->SetEnabled(shown);
    }
}

// Polled while a mission runs. Kinds without a case here, 1, 6, 7 and 9, are not completed by this
// method. Flags such as BoughtCar1 may stay set afterwards; MissionCompleted clears
// MissionsCompleting, so the same mission is not paid again in the next frame.
void CompleteMissions::CompleteKind() {
    switch (Kind()) {
    case 2:
        if (flags::SaveGameScript::SavedInHouse2) {
            SetLabelText(GameText.Get(), cSavedText);
            // Has to come before MissionCompleted, which raises CurrentMission itself. From 4 this
            // stores 5, matching the member after the call; below the call it would store 6. The
            // coins go the other way and are stored after the call, once the reward is in.
            eng::Store::Instance().SetInt("CurrentMission", CurrentMission + 1);
            MissionCompleted(cSaveReward);
            // The game was saved a moment ago; the reward joins the saved money, so the message is true.
            eng::Store::Instance().SetInt("TotalCoins", flags::GUIControls::TotalCoins);
        }
        break;
    case 3:
        // Buying alone is not enough: the player must also be driving the car.
        if (flags::SaveGameScript::BoughtCar1 && flags::GUIControls::DrivingMission4Car) {
            StartCountdown = true;
            SetLabelText(GameText.Get(), "Mission Completed! +$5000");
            MissionCompleted(cReward);
        }
        break;
    case 4:
        if (flags::GunStoreScript::Level >= 5) {
            SetLabelText(GameText.Get(), "Mission Completed! +$5000");
            SetActive(Arrow.Get(), true);
            MissionCompleted(cReward);
        }
        break;
    case 5:
        if (flags::StuntScript::DidComlpete) {
            SetLabelText(GameText.Get(), "Mission Completed! +$5000");
            SetActive(Mission8Pointred.Get(), false);
            MissionCompleted(cReward);
        }
        break;
    case 8:
        if (flags::ObjectPickup::EnteredM10FinishPoint && flags::ObjectPickup::CanStartCompletionCountdown &&
            StartCompletionCountdown) {
            SetLabelText(GameText.Get(), "Mission Completed! +$5000!");
            MissionCompleted(cReward);
        }
        break;
    case 10:
        if (BlowUpCar) {
            SetLabelText(GameText.Get(), "Mission Completed!");
            if (BlowBomb != nullptr) {
                if (auto* image = BlowBomb->GetGameObject().GetComponent<eng::RawImage>()) {
                    image->SetEnabled(false);
                }
            }
            MissionCompleted(cReward);
        }
        break;
    default:
        break;
    }
}

// Runs in every Update, mission or not, and keeps the clock of kind 2 and the bomb button of kind
// 10 in step with the shared flags.
void CompleteMissions::KindState() {
    if (flags::SaveGameScript::SavedInHouse2 && Kind() == 2) {
        // Once the house save is made, the clock is stopped and refilled, so time cannot run out
        // on it.
        MissionTime = cMissionTime;
        StartMissionCountdown = false;
    }
    if (Kind() != 10 || BlowBomb == nullptr) {
        return;
    }
    auto* image = BlowBomb->GetGameObject().GetComponent<eng::RawImage>();
    if (image == nullptr) {
        return;
    }
    // The button appears in the bomb zone with the bomb in hand. It goes only outside the danger
    // zone with no bomb set, so after the bomb is set the player can walk away and still have it
    // for the second click.
    if (flags::CarEnterExit::InBombZone && flags::ObjectPickup::PickedUpBomb) {
        image->SetEnabled(true);
    } else if (!flags::CarEnterExit::InDangerZone && !SetBomb) {
        image->SetEnabled(false);
    }
}

// Takes two clicks in the usual course. One inside the danger zone sets SetBomb and stops there;
// one outside it sets BlowUpCar, which CompleteKind turns into the reward on a later Update.
void CompleteMissions::OnBlowBombClick() {
    if (Kind() != 10) {
        return;
    }
    if (!BlowUpCar) {
        SetBomb = true;
    }
    if (flags::CarEnterExit::InDangerZone) {
        return;
    }
    BlowUpCar = true;
    SetActive(Mission5Bomb.Get(), true);
    SetActive(Mission5Fire.Get(), true);
    if (Mission5Car != nullptr) {
        // The body and the door are found by child name and skipped when absent. The door's
        // renderer may sit deeper, so its children are searched too.
        if (eng::Transform* body = Mission5Car->Find("Car")) {
            if (auto* renderer = body->GetGameObject().GetComponent<eng::MeshRenderer>()) {
                renderer->SetMaterial(CarBlownMaterial);
            }
        }
        if (eng::Transform* door = Mission5Car->Find("CarDoor")) {
            if (auto* renderer = door->GetGameObject().GetComponentInChildren<eng::MeshRenderer>(true)) {
                renderer->SetMaterial(CarBlownMaterial);
            }
        }
    }
    if (BlowBomb != nullptr) {
        // Disables the button itself; its image is switched off by CompleteKind.
        BlowBomb->SetEnabled(false);
    }
}

// The strings are the names the registry knows these fields by. They are separate from the C++
// names, so renaming a member does not change its string.
void CompleteMissions::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CompleteMissions", "BlowBomb", &CompleteMissions::BlowBomb);
    registry.Field("CompleteMissions", "GameText", &CompleteMissions::GameText);
    registry.Field("CompleteMissions", "CarMissionsText", &CompleteMissions::CarMissionsText);
    registry.Field("CompleteMissions", "TimeLeftText", &CompleteMissions::TimeLeftText);
    registry.Field("CompleteMissions", "TextCountdown", &CompleteMissions::TextCountdown);
    registry.Field("CompleteMissions", "CompletionCountdown", &CompleteMissions::CompletionCountdown);
    registry.Field("CompleteMissions", "StartCarMissionsTimer", &CompleteMissions::StartCarMissionsTimer);
    registry.Field("CompleteMissions", "CarMissionsTextTimer", &CompleteMissions::CarMissionsTextTimer);
    registry.Field("CompleteMissions", "Arrow", &CompleteMissions::Arrow);
    registry.Field("CompleteMissions", "Buildings", &CompleteMissions::Buildings);
    registry.Field("CompleteMissions", "MissionPoint", &CompleteMissions::MissionPoint);
    registry.Field("CompleteMissions", "FinishPoint", &CompleteMissions::FinishPoint);
    registry.Field("CompleteMissions", "Mission1Car", &CompleteMissions::Mission1Car);
    registry.Field("CompleteMissions", "DrivingCar1", &CompleteMissions::DrivingCar1);
    registry.Field("CompleteMissions", "PoliceCar1", &CompleteMissions::PoliceCar1);
    registry.Field("CompleteMissions", "Mission6Pointred", &CompleteMissions::Mission6Pointred);
    registry.Field("CompleteMissions", "GunStoreEnter", &CompleteMissions::GunStoreEnter);
    registry.Field("CompleteMissions", "TargetPointred", &CompleteMissions::TargetPointred);
    registry.Field("CompleteMissions", "Target1", &CompleteMissions::Target1);
    registry.Field("CompleteMissions", "Buggy", &CompleteMissions::Buggy);
    registry.Field("CompleteMissions", "Mission4FinishPoint", &CompleteMissions::Mission4FinishPoint);
    registry.Field("CompleteMissions", "Mission5Satchel", &CompleteMissions::Mission5Satchel);
    registry.Field("CompleteMissions", "Mission5Car", &CompleteMissions::Mission5Car);
    registry.Field("CompleteMissions", "Mission5PickUpPoint", &CompleteMissions::Mission5PickUpPoint);
    registry.Field("CompleteMissions", "Mission5Bomb", &CompleteMissions::Mission5Bomb);
    registry.Field("CompleteMissions", "Mission5Fire", &CompleteMissions::Mission5Fire);
    registry.Field("CompleteMissions", "House", &CompleteMissions::House);
    registry.Field("CompleteMissions", "Mission7Box", &CompleteMissions::Mission7Box);
    registry.Field("CompleteMissions", "Mission7FinishPoint", &CompleteMissions::Mission7FinishPoint);
    registry.Field("CompleteMissions", "Mission7PickUpPoint", &CompleteMissions::Mission7PickUpPoint);
    registry.Field("CompleteMissions", "GarageEnter", &CompleteMissions::GarageEnter);
    registry.Field("CompleteMissions", "GarageExit", &CompleteMissions::GarageExit);
    registry.Field("CompleteMissions", "BuyCar1", &CompleteMissions::BuyCar1);
    registry.Field("CompleteMissions", "BuyCar2", &CompleteMissions::BuyCar2);
    registry.Field("CompleteMissions", "BuyCar3", &CompleteMissions::BuyCar3);
    registry.Field("CompleteMissions", "Mission7Car", &CompleteMissions::Mission7Car);
    registry.Field("CompleteMissions", "Mission8Stunt", &CompleteMissions::Mission8Stunt);
    registry.Field("CompleteMissions", "Mission8Pointred", &CompleteMissions::Mission8Pointred);
    registry.Field("CompleteMissions", "Mission10", &CompleteMissions::Mission10);
    registry.Field("CompleteMissions", "Helicopter", &CompleteMissions::Helicopter);
    // Written "Pickup" here and "PickUp" in the next two, just as the members themselves are
    // spelled.
    registry.Field("CompleteMissions", "Mission10PickupPoint1", &CompleteMissions::Mission10PickupPoint1);
    registry.Field("CompleteMissions", "Mission10PickUpPoint2", &CompleteMissions::Mission10PickUpPoint2);
    registry.Field("CompleteMissions", "Mission10PickUpPoint3", &CompleteMissions::Mission10PickUpPoint3);
    registry.Field("CompleteMissions", "Mission10FinishPoint", &CompleteMissions::Mission10FinishPoint);
    registry.Field("CompleteMissions", "Camera", &CompleteMissions::Camera);
    registry.Field("CompleteMissions", "CameraTimer", &CompleteMissions::CameraTimer);
    registry.Field("CompleteMissions", "ShowArrow", &CompleteMissions::ShowArrow);
    registry.Field("CompleteMissions", "TotalMissions", &CompleteMissions::TotalMissions);
}

} // namespace game
