/*
 * Runs the player's three guns: pose, aiming, firing, reloading, ammo purchase and the hand goals
 * given to the animator. GunInt picks the gun and indexes the tables and per-weapon arrays, so it
 * must stay within 0 to 2. Most state changes arrive as flags that Update reads in a fixed order
 * and clears, calling ResetWeapons to place the gun for the new state. Shots pass from a request
 * flag to RunWeaponTimer, which calls Fire or, with the magazine empty, ReloadWeapon; that one
 * opens the ammo offer when no clips are left.
 */
#include "combat/GunIK.h"

#include "cameras/CameraOrbit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flags/CameraOrbit.h"
#include "flags/GUIControls.h"
#include "flags/GunStoreScript.h"
#include "traffic/CarScript.h"
#include "traffic/CharacterAnimation.h"

#include <algorithm>
#include <string>

namespace game {

using eng::Quaternion;
using eng::Vector3;

namespace {

struct Placement {
    Vector3 position;
    Vector3 euler;
};

// Hold poses by weapon (pistol, M4, AK), in the grip points' local units.
constexpr Placement cRest[3] = {{{-0.15f, 1.42f, 0.72f}, {-12, -40, 180}},
                                {{-1.07f, -4.4f, 2.1f}, {-68, -75, 180}},
                                {{-1.0f, -3.9f, 2.6f}, {-105, -260, 10}}};
constexpr Placement cAim[3] = {{{1.2f, -0.1f, 4.2f}, {-100, 85, -89}},
                               {{1.64f, -0.3f, 2.97f}, {-84, -44, 224}},
                               {{1.51f, -0.8f, 3.4f}, {-79, -68, -112}}};
// The pistol's row equals its rest row and uses the same parent, so crouching does not move a
// pistol that is not aimed.
constexpr Placement cCrouch[3] = {{{-0.15f, 1.42f, 0.72f}, {-12, -40, 180}},
                                  {{-1.4f, -1.82f, 3.04f}, {-70, -90, 218}},
                                  {{-1.2f, -1.8f, 3.0f}, {-64, -100, 230}}};
// Applied by OnAnimatorIK under ReloadGP, not by ResetWeapons, which puts the gun back when the
// reload ends.
constexpr Placement cReload[3] = {{{-0.3f, 0.84f, 0.79f}, {344, 320, 161}},
                                  {{0.5f, 2.8f, 0.4f}, {-28, -42, -8}},
                                  {{1.0f, 2.6f, 0.2f}, {-34, -40, -16}}};

// ResetAmmo repeats these sizes as its own limits, so change both together.
constexpr int cMagazine[3] = {10, 30, 30};
constexpr int cAmmoPrice[3] = {1000, 3000, 3000};

// Returns a reference to the static count, so callers can change it in place; any index but 0 and
// 1 means the AK.
int& Ammo(int weapon) {
    return weapon == 0 ? GunIK::PistolAmmo : weapon == 1 ? GunIK::M4Ammo : GunIK::AKAmmo;
}
int& Clips(int weapon) {
    return weapon == 0 ? GunIK::PistolClips : weapon == 1 ? GunIK::M4Clips : GunIK::AKClips;
}

/// The second audio source among a weapon and its children: its reload sound.
eng::AudioSource* ReloadSource(eng::GameObject& weapon) {
    const auto sources = weapon.GetComponentsInChildren<eng::AudioSource>(true);
    return sources.size() > 1 ? sources[1] : nullptr;
}

void SetButtonLabel(eng::Button* button, const std::string& text) {
    if (button == nullptr) {
        return;
    }
    if (auto* label = button->GetGameObject().GetComponentInChildren<eng::Text>(true)) {
        label->SetText(text);
    }
}

void Show(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

eng::GameObject* GunIK::Weapon(int index) const {
    switch (index) {
    case 0:
        return Pistol.Get();
    case 1:
        return M4.Get();
    case 2:
        return AK.Get();
    default:
        return nullptr;
    }
}

void GunIK::OnEnable() {
    // Boarding hides the crouch button's face; nothing else brings it back once the player walks again.
    if (CrouchButton != nullptr) {
        if (auto* image = CrouchButton->GetComponent<eng::RawImage>()) {
            image->SetEnabled(true);
        }
    }
}

void GunIK::Start() {
    IsAiming = false;
    SetAim = false;
    if (BuyAmmoYes != nullptr) {
        BuyAmmoYes->OnClick().AddListener([this] { OnBuyAmmoYesClick(); });
    }
    if (BuyAmmoNo != nullptr) {
        BuyAmmoNo->OnClick().AddListener([this] { OnBuyAmmoNoClick(); });
    }
    animator = GetComponent<eng::Animator>();
    CurrentWeaponPos = {0.0f, 0.0f, 0.0f};
    // Taken before ResetWeapons moves the guns; this z is where Update ends the recoil.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* weapon = Weapon(i);
        StartWeaponPos[static_cast<size_t>(i)] =
            weapon != nullptr ? weapon->GetTransform().LocalPosition().z : 0.0f;
    }
    if (ReloadButton != nullptr) {
        ReloadButton->OnClick().AddListener([this] { OnReloadButtonClick(); });
    }
    if (CrouchButton != nullptr) {
        CrouchButton->OnClick().AddListener([this] { OnCrouchButtonClick(); });
    }
    ResetWeapons();
    std::shared_ptr<eng::AudioClip>* clips[3] = {&PistolAudio, &M4Audio, &AKAudio};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* weapon = Weapon(i);
        auto* source = weapon != nullptr ? weapon->GetComponent<eng::AudioSource>() : nullptr;
        *clips[i] = source != nullptr ? source->Clip() : nullptr;
    }
    GunButtonClicked = false;
    EnterCar = false;
    SetWeaponColliders = true;
    eng::Store& store = eng::Store::Instance();
    OwnWeapon2 = store.GetInt("OwnWeapon2Int") == 1;
    OwnWeapon3 = store.GetInt("OwnWeapon3Int") == 1;
}

Vector3 GunIK::AimPosition(int index) {
    // Clamped, so -1 gives the pistol's value and 5 the AK's.
    return cAim[std::clamp(index, 0, 2)].position;
}

// Places a gun from the table for the pose. The parent comes first because the numbers are local
// to it; a null grip keeps the present parent. The index is not checked and must be 0 to 2.
void GunIK::Hold(eng::GameObject& weapon, eng::GameObject* grip, Pose pose, int index) {
    const Placement* table = pose == Pose::Rest     ? cRest
                             : pose == Pose::Aim    ? cAim
                             : pose == Pose::Crouch ? cCrouch
                                                    : cReload;
    const Placement& placement = table[index];
    eng::Transform& t = weapon.GetTransform();
    if (grip != nullptr && t.Parent() != &grip->GetTransform()) {
        t.SetParent(&grip->GetTransform(), true);
    }
    t.SetLocalPosition(placement.position);
    t.SetLocalRotation(Quaternion::Euler(placement.euler));
}

// Derives the gun's parent and pose from GunInt, IsAiming and Crouching, so callers set those
// before the call. The crouch pose is applied last and overrides the rest or aim pose set above
// it.
void GunIK::ResetWeapons() {
    eng::GameObject* inHand = WeaponInHand();
    if (!IsAiming) {
        if (GunInt == 0) {
            if (Pistol != nullptr) {
                Hold(*Pistol, ReloadGP, Pose::Rest, 0);
            }
            // A resting pistol leaves the hands to the animation; a resting rifle keeps ikActive
            // as it was, so the hands can stay on its grips.
            ikActive = false;
        } else if (inHand != nullptr) {
            Hold(*inHand, nullptr, Pose::Rest, GunInt);
            if (Pistol != nullptr && OriginalGP != nullptr) {
                Pistol->GetTransform().SetParent(&OriginalGP->GetTransform(), true);
            }
        }
    } else if (inHand != nullptr) {
        Hold(*inHand, OriginalGP, Pose::Aim, GunInt);
        if (GunInt == 0) {
            ikActive = true;
        }
    }
    if (Crouching && inHand != nullptr) {
        Hold(*inHand, GunInt == 0 ? ReloadGP.Get() : OriginalGP.Get(), Pose::Crouch, GunInt);
    }
}

void GunIK::ShowOnly(int index) {
    for (int i = 0; i < 3; ++i) {
        Show(Weapon(i), i == index);
    }
}

// Steps to the next owned gun, with the pistol counted as owned. With both rifles the order is 0,
// 1, 2, 0; with the AK alone it is 0, 2, 0. ResetWeapons runs last and switches ikActive off again
// for a pistol that is not aimed.
void GunIK::OnWeaponClick() {
    if (!OwnWeapon2 && !OwnWeapon3) {
        return;
    }
    if (GunInt == 0) {
        GunInt = OwnWeapon2 ? 1 : 2;
    } else if (GunInt == 1) {
        GunInt = OwnWeapon3 ? 2 : 0;
    } else {
        GunInt = 0;
    }
    ShowOnly(GunInt);
    if (GunInt == 1 || GunInt == 2) {
        ikActive = true;
    }
    ResetWeapons();
}

void GunIK::SetPistol() {
    GunInt = 0;
    ShowOnly(0);
    // Topping up and then trimming fills the magazine: 3 rounds become 13, then 10.
    PistolAmmo += 10;
    ResetAmmo();
    ResetWeapons();
}

// Trims all three guns, since a purchase adds a magazine to the rounds left: an M4 with 12 would
// hold 42.
void GunIK::ResetAmmo() {
    if (PistolAmmo > 10) {
        PistolAmmo = 10;
    }
    if (AKAmmo > 30) {
        AKAmmo = 30;
    }
    if (M4Ammo > 30) {
        M4Ammo = 30;
    }
}

// Refills the gun in hand, or opens the ammo offer when it has no clips. Rounds left in the
// magazine are lost: 4 of 10 becomes 10, not 14. The count changes at once, while Reloading holds
// back new shot requests until Update ends the reload.
void GunIK::ReloadWeapon() {
    if (GunInt == 0) {
        if (PistolClips <= 0) {
            // Set before ShowBuyAmmo, which uses it for the text and the button label.
            AmmoPrice = cAmmoPrice[0];
            ShowBuyAmmo();
            return;
        }
        PistolAmmo = cMagazine[0];
        // While TargetEntered is set a pistol reload costs no clip, though it still needs one to
        // start.
        if (!flags::GunStoreScript::TargetEntered) {
            --PistolClips;
        }
    } else {
        if (Clips(GunInt) < 1) {
            AmmoPrice = cAmmoPrice[GunInt];
            ShowBuyAmmo();
            return;
        }
        Ammo(GunInt) = cMagazine[GunInt];
        --Clips(GunInt);
    }
    if (animator != nullptr) {
        animator->SetLayerWeight(1, 1.0f);
        animator->SetBool("Reloading", true);
    }
    if (eng::GameObject* weapon = WeaponInHand()) {
        if (eng::AudioSource* sound = ReloadSource(*weapon)) {
            sound->Play();
        }
    }
    Show(ReloadClip, true);
    Reloading = true;
}

void GunIK::OnReloadButtonClick() {
    // A second press during a reload would spend another clip.
    if (!Reloading) {
        ReloadWeapon();
    }
}

void GunIK::ShowBuyAmmo() {
    // Returns early when the offer is already open, so repeated requests change nothing. Once
    // opened, time stays stopped until a purchase goes through or No is pressed.
    if (BuyAmmo == nullptr || BuyAmmo->ActiveSelf()) {
        return;
    }
    BuyAmmo->SetActive(true);
    eng::Time::SetTimeScale(0.0f);
    SetButtonLabel(BuyAmmoYes, flags::GUIControls::TotalCoins >= AmmoPrice ? "Yes" : "Get Coins");
    if (BuyAmmoText != nullptr) {
        BuyAmmoText->SetText("Buy ammo for $" + std::to_string(AmmoPrice) + "?");
    }
}

void GunIK::PlayClick() {
    if (GuiObject == nullptr || ClickSound == nullptr) {
        return;
    }
    if (auto* source = GuiObject->GetComponent<eng::AudioSource>()) {
        source->PlayOneShot(ClickSound);
    }
}

// Too few coins leaves the offer open and time stopped, and raises ShowWatchVideo instead. A
// purchase at 0/0 with the pistol gives 10/2 for 1000 coins.
void GunIK::OnBuyAmmoYesClick() {
    if (flags::GUIControls::TotalCoins < AmmoPrice) {
        flags::GUIControls::ShowWatchVideo = true;
    } else {
        Ammo(GunInt) += cMagazine[GunInt];
        Clips(GunInt) += 2;
        Show(BuyAmmo, false);
        flags::GUIControls::TotalCoins -= AmmoPrice;
        eng::Time::SetTimeScale(1.0f);
        DropShotRequests();
    }
    PlayClick();
}

void GunIK::OnBuyAmmoNoClick() {
    Show(BuyAmmo, false);
    eng::Time::SetTimeScale(1.0f);
    // The fire button was still held when the offer opened; its last request would open it again.
    DropShotRequests();
    PlayClick();
}

void GunIK::DropShotRequests() {
    StartPistolTimer = StartM4Timer = StartAKTimer = false;
}

void GunIK::SetCrouchIconStanding(bool standing) {
    if (CrouchButton == nullptr || CrouchButton->GetGameObject().GetTransform().ChildCount() == 0) {
        return;
    }
    eng::GameObject& icon = CrouchButton->GetGameObject().GetTransform().GetChild(0)->GetGameObject();
    auto* rect = icon.GetComponent<eng::RectTransform>();
    const float z = standing ? 180.0f : 0.0f;
    if (rect != nullptr) {
        rect->SetAnchoredPosition(eng::Vector2(0.0f, standing ? 8.5f : -8.5f));
        rect->SetRotationZ(z);
    }
    icon.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, z));
}

void GunIK::OnCrouchButtonClick() {
    // Posture does not change here: Crouching still holds the state before the click, and Update
    // changes it on SetCrouch or ResetCrouch. A standing player therefore loses the aim button and
    // a crouching one gets it back.
    CrouchClicked = true;
    // The icon shows what the button will do next: stand up while crouching, crouch while standing.
    SetCrouchIconStanding(Crouching);
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(Crouching);
    }
}

// Raises the orbit camera's aim requests and lowers the opposite ones, so that both directions are
// not asked for at once; LeaveAimView mirrors it.
void GunIK::EnterAimView() {
    flags::CameraOrbit::SetAim = true;
    flags::CameraOrbit::SetDistance = true;
    flags::CameraOrbit::ResetAim = false;
    flags::CameraOrbit::ResetDistance = false;
}

void GunIK::LeaveAimView() {
    flags::CameraOrbit::ResetAim = true;
    flags::CameraOrbit::ResetDistance = true;
    flags::CameraOrbit::SetAim = false;
    flags::CameraOrbit::SetDistance = false;
}

// Called right after EnterAimView, which just raises flags, so the camera has not yet acted on
// them and Distance is still the earlier value.
void GunIK::RememberCameraDistance() {
    eng::Camera* main = eng::Camera::Main();
    if (main == nullptr) {
        return;
    }
    if (auto* orbit = main->GetComponent<CameraOrbit>()) {
        flags::CameraOrbit::PrevDistance = orbit->Distance;
    }
}

void GunIK::UpdateAmmoText() {
    if (AmmoText == nullptr) {
        return;
    }
    const std::string text = std::to_string(Ammo(GunInt)) + "/" + std::to_string(Clips(GunInt));
    if (AmmoText->GetText() != text) {
        AmmoText->SetText(text);
    }
}

void GunIK::Update() {
    const float dt = eng::Time::DeltaTime();
    // Raised again each frame while the button is held; the timers at the end of this method
    // consume it.
    if (GunButtonClicked && IsAiming && !Reloading) {
        bool* requests[3] = {&StartPistolTimer, &StartM4Timer, &StartAKTimer};
        *requests[GunInt] = true;
    }
    UpdateAmmoText();
    if (Reloading) {
        ReloadTimer -= dt;
        if (ReloadTimer <= 0.0f) {
            if (animator != nullptr) {
                animator->SetLayerWeight(1, 0.0f);
                animator->SetBool("Reloading", false);
            }
            // Takes the gun out of the reload pose that OnAnimatorIK gave it.
            ResetWeapons();
            Show(ReloadClip, false);
            // Ready for the next reload, since ReloadWeapon does not set the timer itself.
            ReloadTimer = 2.0f;
            Reloading = false;
        }
    }
    if (ResetWeaponAim) {
        ResetWeapons();
        ResetWeaponAim = false;
    }
    if (EnterCar) {
        Show(WeaponButtons, false);
        if (IsAiming) {
            LeaveAimView();
        }
        if (CrouchButton != nullptr) {
            if (auto* image = CrouchButton->GetComponent<eng::RawImage>()) {
                image->SetEnabled(false);
            }
        }
        // Cleared first so that ResetWeapons picks the rest pose.
        Crouching = SetAim = SetIK = IsAiming = false;
        ResetWeapons();
        EnterCar = false;
    }
    if (SetCrouch) {
        Crouching = true;
        if (IsAiming) {
            // Remembers that crouching broke off the aim, so that standing up resumes it.
            CrouchAim = true;
            LeaveAimView();
            IsAiming = false;
        }
        ResetWeapons();
        SetCrouch = false;
    }
    if (ResetCrouch) {
        Crouching = false;
        if (animator != nullptr) {
            animator->SetBool("Crouch", false);
        }
        if (CrouchAim) {
            EnterAimView();
            RememberCameraDistance();
            IsAiming = true;
            CrouchAim = false;
        }
        ResetWeapons();
        ResetCrouch = false;
    }
    // SetAim is a toggle request and SetIK tells which way it goes: down means start aiming, up
    // means stop, or stand up when crouching. The else keeps one press from doing both in the same
    // frame.
    if (SetAim && !SetIK) {
        IsAiming = true;
        ikActive = true;
        if (animator != nullptr) {
            animator->SetBool("Aiming", true);
        }
        EnterAimView();
        // Served by the ResetCrouch block above on the next Update; until then Crouching is still
        // set and the gun takes the crouch pose.
        if (Crouching) {
            ResetCrouch = true;
            SetCrouchIconStanding(true);
        }
        Show(WeaponButtons, true);
        RememberCameraDistance();
        ResetWeapons();
        SetAim = false;
        SetIK = true;
    } else if (SetAim && SetIK) {
        if (!Crouching) {
            IsAiming = false;
            Show(WeaponButtons, false);
            if (animator != nullptr) {
                animator->SetBool("Aiming", false);
            }
            LeaveAimView();
        } else {
            ResetCrouch = true;
            SetCrouchIconStanding(true);
        }
        ResetWeapons();
        SetAim = false;
        SetIK = false;
    }
    // Drops the gun once: it is detached, its box collider is switched on and it gets a rigid
    // body. Clearing SetWeaponColliders keeps a second body from being added on the next frame
    // while PlayerShot stays up.
    if (SetWeaponColliders && PlayerShot) {
        ikActive = false;
        IsAiming = false;
        if (animator != nullptr) {
            animator->SetBool("Aiming", false);
        }
        if (eng::GameObject* weapon = WeaponInHand()) {
            weapon->GetTransform().SetParent(nullptr, true);
            if (auto* box = weapon->GetComponent<eng::BoxCollider>()) {
                box->SetEnabled(true);
            }
            weapon->AddComponent<eng::Rigidbody>();
        }
        SetWeaponColliders = false;
    }
    if (ResetWeapon) {
        const size_t i = static_cast<size_t>(GunInt);
        // Slides the gun forward at 3 units a second after a kick, then sets the exact end value.
        // With an end of 4.2, a start of 4.0 and 0.02 s frames it goes 4.06, 4.12, 4.18, 4.24 and
        // then 4.2.
        if (CurrentWeaponPos[i] <= StartWeaponPos[i]) {
            CurrentWeaponPos[i] += 3.0f * dt;
        } else {
            CurrentWeaponPos[i] = StartWeaponPos[i];
            ResetWeapon = false;
        }
        if (eng::GameObject* weapon = WeaponInHand()) {
            Vector3 local = weapon->GetTransform().LocalPosition();
            local.z = CurrentWeaponPos[i];
            weapon->GetTransform().SetLocalPosition(local);
        }
    }
    // The last argument is the least time between shots: at most 5 a second for the pistol and 10
    // for the rifles.
    RunWeaponTimer(0, StartPistolTimer, PistolTimer, 0.2f);
    RunWeaponTimer(1, StartM4Timer, M4Timer, 0.1f);
    RunWeaponTimer(2, StartAKTimer, AKTimer, 0.1f);
}

// Turns a request into one shot, reload or ammo offer once the countdown drops below zero. The
// countdown runs while a request is up, so a short tap still fires after the button is let go.
// With 0.1 left and 0.03 s frames it goes 0.07, 0.04, 0.01, -0.02, so the fourth frame fires.
void GunIK::RunWeaponTimer(int weapon, bool& request, float& timer, float interval) {
    if (!request) {
        return;
    }
    // A shot asked of a weapon since put away is not fired, nor does it reload the one now in hand.
    if (weapon != GunInt) {
        request = false;
        return;
    }
    timer -= eng::Time::DeltaTime();
    if (timer >= 0.0f) {
        return;
    }
    if (Ammo(weapon) >= 1) {
        Fire(weapon);
    } else if (Clips(weapon) > 0 || (Ammo(weapon) == 0 && Clips(weapon) == 0)) {
        // An empty gun with no clips also comes here, since ReloadWeapon is what opens the offer.
        ReloadWeapon();
    }
    request = false;
    timer = interval;
}

// Spends one round of a gun that must have at least one, which RunWeaponTimer checks. Without a
// camera or a hit, the round, sound and kick still happen. The hit member outlives the call, so
// each use of it here depends on struck.
void GunIK::Fire(int weapon) {
    eng::Camera* main = eng::Camera::Main();
    bool struck = false;
    if (main != nullptr) {
        eng::Vector2 aim(static_cast<float>(main->PixelWidth()) * 0.5f,
                         static_cast<float>(main->PixelHeight()) * 0.5f);
        if (AimTexture != nullptr) {
            if (auto* rect = AimTexture->GetComponent<eng::RectTransform>()) {
                aim = rect->ScreenRect().Center();
            }
        }
        const eng::Ray ray = main->ScreenPointToRay(aim);
        // The world's edge over the sea wall stops bodies, not shots: a shot out to sea flies on.
        const int boundary = eng::LayerMask::NameToLayer("Boundary");
        // A negative index cannot be shifted by, so without that layer the mask covers everything.
        // If the layer were 12, bit 12 alone would be cleared.
        const uint32_t mask = boundary >= 0 ? ~(1u << boundary) : eng::LayerMask::cEverything;
        struck = eng::Physics::Raycast(ray, hit, cShotRange, mask, eng::QueryTriggerInteraction::Ignore);
    }
    if (struck && hit.gameObject != nullptr) {
        eng::GameObject& target = *hit.gameObject;
        const int layer = target.Layer();
        // Layers 8 to 10 and Cars take no bullet mark.
        const bool markable = (layer < 8 || layer > 10) && layer != eng::LayerMask::NameToLayer("Cars");
        if (markable && BulletHit != nullptr) {
            const Quaternion facing = Quaternion::LookRotation(-hit.normal);
            const bool onTarget =
                hit.collider != nullptr && hit.collider->GetGameObject().CompareTag("Target");
            if (onTarget) {
                if (eng::GameObject* mark = BulletHit->Instantiate(hit.point, facing)) {
                    mark->GetTransform().SetParent(&target.GetTransform(), true);
                    eng::Object::Destroy(mark, 10.0f);
                }
            } else if (weapon != 0 || target.Name() != "Hit") {
                if (eng::GameObject* mark = BulletHit->Instantiate(hit.point, facing)) {
                    eng::Object::Destroy(mark, 5.0f);
                }
            }
        }
        const auto impactSound = [this] {
            if (HitAudio == nullptr) {
                return;
            }
            if (eng::GameObject* sound = HitAudio->Instantiate(hit.point, Quaternion::Identity())) {
                if (auto* source = sound->GetComponent<eng::AudioSource>()) {
                    source->SetEnabled(true);
                }
                eng::Object::Destroy(sound, 3.0f);
            }
        };
        if (target.Name() == "CarCollider") {
            if (auto* car = target.GetComponentInParent<CarScript>(true)) {
                // The pistol's damage is fixed and the rifles' is drawn per shot. No floor is
                // applied, so CarTotals can go below zero.
                const float damage = weapon == 0   ? 10.0f
                                     : weapon == 1 ? static_cast<float>(eng::Random::Range(10, 20))
                                                   : static_cast<float>(eng::Random::Range(10, 30));
                car->CarTotals -= damage;
            }
            impactSound();
        } else if (layer == eng::LayerMask::NameToLayer("Helicopter")) {
            impactSound();
        } else if (target.CompareTag("Pedestrian")) {
            if (auto* pedestrian = target.GetComponent<CharacterAnimation>()) {
                pedestrian->PedestrianHit = true;
            }
        }
    }
    --Ammo(weapon);
    const std::shared_ptr<eng::AudioClip>* shots[3] = {&PistolAudio, &M4Audio, &AKAudio};
    if (eng::GameObject* gun = Weapon(weapon)) {
        if (auto* source = gun->GetComponent<eng::AudioSource>();
            source != nullptr && *shots[weapon] != nullptr) {
            source->PlayOneShot(*shots[weapon]);
        }
        // A kick is skipped while the last one is still sliding back; otherwise fast fire would
        // push the gun further back each time. An M4 at z 2.97 jumps to 2.77.
        if (!ResetWeapon) {
            const size_t i = static_cast<size_t>(weapon);
            Vector3 local = gun->GetTransform().LocalPosition();
            CurrentWeaponPos[i] = local.z - 0.2f;
            local.z = CurrentWeaponPos[i];
            gun->GetTransform().SetLocalPosition(local);
            ResetWeapon = true;
        }
    }
    // Reloads right after the last round. With no clips left nothing happens until the next shot
    // request, which opens the offer.
    if (Ammo(weapon) == 0 && Clips(weapon) > 0) {
        ReloadWeapon();
    }
    // Points depend on the name of the collider's own object; a hit with a name not listed scores
    // nothing.
    if (flags::GunStoreScript::TargetEntered && struck && flags::GunStoreScript::MoveTargets &&
        hit.collider != nullptr) {
        const std::string& name = hit.collider->GetGameObject().Name();
        if (name == "Target100") {
            flags::GunStoreScript::Score += 100;
        } else if (name == "Target50") {
            flags::GunStoreScript::Score += 50;
        } else if (name == "Target10") {
            flags::GunStoreScript::Score += 10;
        }
    }
}

// Hands follow the gun's grip points in normal play; during a reload the gun is held at ReloadGP
// and the hands are given back to the animation. With ikActive off, as for a pistol at rest, none
// of this runs.
void GunIK::OnAnimatorIK(int) {
    if (!ikActive || animator == nullptr) {
        return;
    }
    using Goal = eng::Animator::IKGoal;
    if (IsAiming && lookObj != nullptr) {
        animator->SetLookAtWeight(1.0f);
        animator->SetLookAtPosition(lookObj->Position());
    }
    // Comes after the look-at block so that its zero weight has the last word.
    if (PlayerShot) {
        for (Goal goal : {Goal::RightHand, Goal::LeftHand}) {
            animator->SetIKPositionWeight(goal, 0.0f);
            animator->SetIKRotationWeight(goal, 0.0f);
        }
        animator->SetLookAtWeight(0.0f);
        return;
    }
    if (!Reloading) {
        const eng::Transform* right[3] = {PistolRight.Get(), M4Right.Get(), AKRight.Get()};
        const eng::Transform* left[3] = {PistolLeft.Get(), M4Left.Get(), AKLeft.Get()};
        const std::pair<Goal, const eng::Transform*> hands[2] = {{Goal::RightHand, right[GunInt]},
                                                                 {Goal::LeftHand, left[GunInt]}};
        for (const auto& [goal, grip] : hands) {
            animator->SetIKPositionWeight(goal, 1.0f);
            animator->SetIKRotationWeight(goal, 1.0f);
            if (grip != nullptr) {
                animator->SetIKPosition(goal, grip->Position());
                animator->SetIKRotation(goal, grip->Rotation());
            }
        }
        return;
    }
    if (eng::GameObject* weapon = WeaponInHand()) {
        Hold(*weapon, ReloadGP, Pose::Reload, GunInt);
    }
    for (Goal goal : {Goal::RightHand, Goal::LeftHand}) {
        animator->SetIKPositionWeight(goal, 0.0f);
        animator->SetIKRotationWeight(goal, 0.0f);
    }
}

void GunIK::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GunIK", "ikActive", &GunIK::ikActive);
    registry.Field("GunIK", "ReloadTimer", &GunIK::ReloadTimer);
    registry.Field("GunIK", "PlayerShot", &GunIK::PlayerShot);
    registry.Field("GunIK", "SetWeaponColliders", &GunIK::SetWeaponColliders);
    registry.Field("GunIK", "SetIK", &GunIK::SetIK);
    registry.Field("GunIK", "ResetWeapon", &GunIK::ResetWeapon);
    registry.Field("GunIK", "StartPistolTimer", &GunIK::StartPistolTimer);
    registry.Field("GunIK", "PistolTimer", &GunIK::PistolTimer);
    registry.Field("GunIK", "StartM4Timer", &GunIK::StartM4Timer);
    registry.Field("GunIK", "M4Timer", &GunIK::M4Timer);
    registry.Field("GunIK", "StartAKTimer", &GunIK::StartAKTimer);
    registry.Field("GunIK", "AKTimer", &GunIK::AKTimer);
    registry.Field("GunIK", "AmmoPrice", &GunIK::AmmoPrice);
    registry.Field("GunIK", "CrouchAim", &GunIK::CrouchAim);
    registry.Field("GunIK", "GunInt", &GunIK::GunInt);
}

} // namespace game
