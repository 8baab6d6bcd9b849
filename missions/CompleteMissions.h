// The mission chain: the marker, the running mission, its messages, timer and rewards.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flags/CompleteMissions.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class CapsuleCollider;
class GameObject;
class Material;
class MeshRenderer;
class Text;
} // namespace eng

namespace game {

class CameraScript;

/// The mission sequence, on the red mission marker. Walking into the marker starts the next mission of
/// `MissionInts`; the component shows its text and time limit, guides the player to the current goal with
/// the 3D arrow or the minimap, detects completion and failure, pays the reward and advances the chain.
/// Its shared flags are what the rest of the game reads of the mission state.
class CompleteMissions : public eng::Component, public flags::CompleteMissions {
public:
    eng::Ref<eng::Button> BlowBomb;
    eng::Ref<eng::Text> GameText;
    eng::Ref<eng::Text> CarMissionsText;
    eng::Ref<eng::Text> TimeLeftText;
    float TextCountdown = 4.0f;
    float CompletionCountdown = 3.0f;
    bool StartCarMissionsTimer = false;
    float CarMissionsTextTimer = 0.0f;
    eng::Ref<eng::GameObject> Arrow;
    eng::Ref<eng::GameObject> Buildings;
    eng::Ref<eng::Transform> MissionPoint;
    eng::Ref<eng::Transform> FinishPoint;
    eng::Ref<eng::Transform> Mission1Car;
    bool DrivingCar1 = false;
    eng::Ref<eng::Transform> PoliceCar1;
    eng::Ref<eng::Transform> Mission6Pointred;
    eng::Ref<eng::Transform> GunStoreEnter;
    eng::Ref<eng::Transform> TargetPointred;
    eng::Ref<eng::Transform> Target1;
    eng::Ref<eng::Transform> Buggy;
    eng::Ref<eng::Transform> Mission4FinishPoint;
    eng::Ref<eng::Transform> Mission5Satchel;
    eng::Ref<eng::Transform> Mission5Car;
    eng::Ref<eng::GameObject> Mission5PickUpPoint;
    eng::Ref<eng::GameObject> Mission5Bomb;
    eng::Ref<eng::GameObject> Mission5Fire;
    std::shared_ptr<eng::Material> CarBlownMaterial;
    eng::Ref<eng::Transform> House;
    eng::Ref<eng::Transform> Mission7Box;
    eng::Ref<eng::Transform> Mission7FinishPoint;
    eng::Ref<eng::GameObject> Mission7PickUpPoint;
    eng::Ref<eng::Transform> GarageEnter;
    eng::Ref<eng::Transform> GarageExit;
    eng::Ref<eng::Transform> BuyCar1;
    eng::Ref<eng::Transform> BuyCar2;
    eng::Ref<eng::Transform> BuyCar3;
    eng::Ref<eng::Transform> Mission7Car;
    eng::Ref<eng::Transform> Mission8Stunt;
    eng::Ref<eng::GameObject> Mission8Pointred;
    eng::Ref<eng::GameObject> Mission10;
    eng::Ref<eng::Transform> Helicopter;
    eng::Ref<eng::GameObject> Mission10PickupPoint1;
    eng::Ref<eng::GameObject> Mission10PickUpPoint2;
    eng::Ref<eng::GameObject> Mission10PickUpPoint3;
    eng::Ref<eng::GameObject> Mission10FinishPoint;
    /// Carries the minimap's `CameraScript`.
    eng::Ref<eng::Transform> Camera;
    /// Throttles minimap retargeting to twice a second.
    float CameraTimer = 0.0f;
    /// Guide with `Arrow` (true) or with the minimap (false).
    bool ShowArrow = false;
    /// The length of `MissionInts`, taken at start-up.
    int TotalMissions = 0;
    /// The mission kinds (1 to 10) in play order.
    std::vector<int> MissionInts;

    /// The time limit of every mission, and of the helicopter mission and the one after the police car.
    static constexpr float cMissionTime = 300.0f;
    static constexpr float cHelicopterMissionTime = 400.0f;
    static constexpr float cAfterPoliceMissionTime = 500.0f;
    static constexpr int cReward = 5000;
    static constexpr int cSaveReward = 10000;
    /// The message of the mission completed by saving in its building: what that save kept.
    static constexpr const char* cSavedText =
        "Mission Completed! Game saved: your money, your missions and this building, where your next game "
        "starts.";

    /// Ends the running mission as completed and pays `TotalCoins`; the caller sets the message first.
    void MissionCompleted(int TotalCoins);
    /// Points the guidance (arrow or minimap) at `Target`.
    void SetCameraTarget(eng::Transform* Target);
    /// The bomb button: the first tap sets the bomb, a tap outside the danger zone fires it.
    void OnBlowBombClick();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    static void Register();

private:
    int Kind() const { return static_cast<int>(CurrentMissionInt); }
    /// Shows `text` on the message line for `seconds`.
    void ShowMessage(const std::string& text, float seconds);
    void ShowMarker(bool shown);
    CameraScript* MapCamera() const;
    void ShowMapMarker(bool shown);
    void StartMission();
    void StartKind();
    void GuideKind();
    void CompleteKind();
    void FailMission();
    void FinishMission();
    void KindState();
    void GuideDelivery();
    void GuideGarage();
    void GuideRange();
    void GuideStunt();
    void GuidePoliceCar();
    void GuideHelicopter();
    void GuideBuggy();
    void GuideBomb();
};

} // namespace game
