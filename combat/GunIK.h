// The player's weapons: the weapon in hand, its ammunition, reloads, aiming and firing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "flags/GunIK.h"

#include <array>
#include <memory>

namespace eng {
class Animator;
class AudioClip;
class Button;
class GameObject;
class RawImage;
class Text;
} // namespace eng

namespace game {

/// The weapons component on the player: a pistol, an M4 and an AK, their poses, ammunition, reloads,
/// the buy-ammunition dialog and the crouch button, aiming, shots by ray cast and the hands' IK.
class GunIK : public eng::Component, public flags::GunIK {
public:
    eng::Ref<eng::Animator> animator;
    bool ikActive = false;
    eng::Ref<eng::Transform> lookObj;
    eng::Ref<eng::GameObject> Pistol;
    eng::Ref<eng::GameObject> M4;
    eng::Ref<eng::GameObject> AK;
    eng::Ref<eng::Transform> PistolRight;
    eng::Ref<eng::Transform> PistolLeft;
    eng::Ref<eng::Transform> M4Right;
    eng::Ref<eng::Transform> M4Left;
    eng::Ref<eng::Transform> AKRight;
    eng::Ref<eng::Transform> AKLeft;
    eng::Ref<eng::GameObject> WeaponButtons;
    eng::Ref<eng::Button> ReloadButton;
    eng::Ref<eng::Button> CrouchButton;
    eng::Ref<eng::Button> AimButton;
    float ReloadTimer = 2.0f;
    eng::Ref<eng::GameObject> OriginalGP;
    eng::Ref<eng::GameObject> ReloadGP;
    eng::Ref<eng::GameObject> ReloadClip;
    bool PlayerShot = false;
    bool SetWeaponColliders = false;
    bool SetIK = false;
    std::array<float, 3> StartWeaponPos{};
    std::array<float, 3> CurrentWeaponPos{};
    bool ResetWeapon = false;
    eng::Ref<eng::Text> AmmoText;
    bool StartPistolTimer = false;
    float PistolTimer = 0.2f;
    bool StartM4Timer = false;
    float M4Timer = 0.1f;
    bool StartAKTimer = false;
    float AKTimer = 0.1f;
    eng::Ref<eng::GameObject> BuyAmmo;
    eng::Ref<eng::Text> BuyAmmoText;
    eng::Ref<eng::Button> BuyAmmoYes;
    eng::Ref<eng::Button> BuyAmmoNo;
    int AmmoPrice = 0;
    eng::Ref<eng::GameObject> GuiObject;
    std::shared_ptr<eng::AudioClip> ClickSound;
    /// Aiming was suspended by crouching and resumes on standing up.
    bool CrouchAim = false;
    std::shared_ptr<eng::AudioClip> PistolAudio;
    std::shared_ptr<eng::AudioClip> M4Audio;
    std::shared_ptr<eng::AudioClip> AKAudio;
    /// Template of the impact-sound object.
    eng::PrefabRef HitAudio;
    /// The weapon in hand: 0 pistol, 1 M4, 2 AK.
    int GunInt = 0;
    eng::RaycastHit hit;
    /// Template of the bullet-hole marker.
    eng::PrefabRef BulletHit;
    /// The crosshair; shots go through its screen position.
    eng::Ref<eng::RawImage> AimTexture;

    static constexpr float cShotRange = 100.0f;

    /// Applies the hold pose for the current situation.
    void ResetWeapons();
    /// Starts a reload of the weapon in hand, or offers ammunition when it has no spare clip.
    void ReloadWeapon();
    /// Caps the magazines at 10 (pistol) and 30 (rifles).
    void ResetAmmo();
    /// Opens the buy-ammunition dialog for `AmmoPrice`.
    void ShowBuyAmmo();
    /// Puts a full pistol in hand (the shooting range).
    void SetPistol();
    /// Cycles to the next owned weapon.
    void OnWeaponClick();
    void OnBuyAmmoYesClick();
    void OnBuyAmmoNoClick();
    void OnReloadButtonClick();
    void OnCrouchButtonClick();

    void Start() override;
    /// The player is back on foot (after leaving a vehicle): the crouch button shows its face again.
    void OnEnable() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    /// Where weapon `index` (as `GunInt`) sits under `OriginalGP` while aiming. A weapon is built there, so
    /// that the recoil, which springs back to the start-up position, returns to the aiming pose.
    static eng::Vector3 AimPosition(int index);

    static void Register();

private:
    enum class Pose { Rest, Aim, Crouch, Reload };

    eng::GameObject* Weapon(int index) const;
    eng::GameObject* WeaponInHand() const { return Weapon(GunInt); }
    /// Parents a weapon under a grip point (keeping its world placement) and sets its local placement.
    void Hold(eng::GameObject& weapon, eng::GameObject* grip, Pose pose, int index);
    void ShowOnly(int index);
    void PlayClick();
    void EnterAimView();
    void LeaveAimView();
    void RememberCameraDistance();
    void SetCrouchIconStanding(bool standing);
    void Fire(int weapon);
    void UpdateAmmoText();
    /// The weapon timers of one weapon: count down while requested, then fire or react to an empty gun.
    void RunWeaponTimer(int weapon, bool& request, float& timer, float interval);
    /// Forgets the shots asked for and not yet fired, of every weapon.
    void DropShotRequests();
};

} // namespace game
