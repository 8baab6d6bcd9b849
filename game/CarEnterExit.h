// The trigger zones around the player: cars, the helicopter pad, shops, the range and mission zones.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flags/CarEnterExit.h"

#include <vector>

namespace eng {
class Animator;
class Collider;
class GameObject;
class Text;
} // namespace eng

namespace game {

class GUIControls;

/// On the player: turns contacts with named trigger volumes into game state (which car could be
/// boarded, the bomb mission's zones, the helicopter pad, the range) and reaches for the door handle.
class CarEnterExit : public eng::Component, public flags::CarEnterExit {
public:
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::GameObject> CurrentPlayer;
    eng::Ref<eng::GameObject> Camera;
    eng::Ref<eng::GameObject> WeaponBox;
    eng::Ref<eng::GameObject> GuiObject;
    eng::Ref<eng::Animator> CharacterAnimator;
    eng::Ref<eng::Text> HelicopterText;
    eng::Ref<eng::GameObject> GunStore;
    eng::Ref<eng::GameObject> GunStoreEnter;
    eng::Ref<eng::GameObject> GunStoreExit;
    eng::Ref<eng::GameObject> GunStoreCube;
    eng::Ref<eng::GameObject> GunStoreWeapons;
    std::vector<eng::Ref<eng::Collider>> GunStoreColliders;
    bool StartEnterTimer = false;
    float EnterTimer = 0.0f;

    static constexpr const char* cLockedText = "Complete mission 8 to unlock the helicopter.";
    /// The helicopter opens once the next mission's index passes this.
    static constexpr int cHelicopterMission = 6;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnAnimatorIK(int layerIndex) override;

    static void Register();

private:
    GUIControls* Controller() const;
    void ShowButton(bool shown);
    /// The car of an "EnterArea" trigger can be chosen: not exploded.
    static bool Selectable(eng::Collider& area);
    void SelectCar(eng::Collider& area);
    void SetGunStoreColliders(bool enabled);
    void EnterTargetPad(eng::Collider& pad);
};

} // namespace game
