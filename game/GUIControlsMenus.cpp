// GUIControls: the HUD buttons, the pause menu, the rewarded-video offer and the start screen's buttons.
#include "flags/CameraOrbit.h"
#include "flags/GunIK.h"
#include "game/GUIControls.h"

#include "cameras/CameraOrbit.h"
#include "cameras/HelicopterCameraNew.h"
#include "combat/GunIK.h"
#include "economy/LumoAds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/kits/AdService.h"
#include "engine/kits/Browser.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/platform/Store.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flags/CompleteMissions.h"
#include "flags/GunStoreScript.h"
#include "game/GUIControlsParts.h"

namespace game {

using eng::Store;
using eng::Time;
using gui_parts::ChildOf;
using gui_parts::SetImageEnabled;
using gui_parts::Show;

// Turns button presses into flags, time scale changes and switched panels. Pausing sets the time
// scale to 0 and silences audio; resuming undoes both, and aiming is refused unless the scale is
// exactly 1. Jumping and aiming only raise a request flag, while the camera, weapon and menu
// handlers act directly and finish with Click. Panels are found partly by child index, so the
// order of children in the scene matters.
void GUIControls::OnChangeCamClick() {
    if (flags::GunIK::IsAiming) {
        return;
    }
    struct Row {
        float orbit, chase, helicopterDistance, helicopterHeight;
    };
    static constexpr Row cRows[3] = {
        {2.0f, 3.4f, 8.0f, 5.0f}, {2.5f, 4.0f, 10.0f, 6.0f}, {1.2f, 2.8f, 6.0f, 3.0f}};
    // Writes the distances to all three camera scripts, not just the active one, so the chosen
    // view still holds after changing between walking, driving and flying.
    const auto apply = [this](const Row& row) {
        if (PlayerCamera == nullptr) {
            return;
        }
        if (auto* orbit = PlayerCamera->GetComponent<CameraOrbit>()) {
            orbit->Distance = row.orbit;
        }
        if (auto* chase = PlayerCamera->GetComponent<eng::VehicleCamera>()) {
            chase->Distance = row.chase;
        }
        if (auto* helicopter = PlayerCamera->GetComponent<HelicopterCameraNew>()) {
            helicopter->distance = row.helicopterDistance;
            helicopter->height = row.helicopterHeight;
        }
    };
    // CameraInt is the number of the view in force, counted from 1, while the rows count from 0.
    // Pressing at 1 therefore applies the second row and stores 2; pressing at 3 wraps round to
    // the first row.
    switch (CameraInt) {
    case 1:
        apply(cRows[1]);
        CameraInt = 2;
        break;
    case 2:
        apply(cRows[2]);
        CameraInt = 3;
        break;
    case 3:
        apply(cRows[0]);
        CameraInt = 1;
        break;
    // An unexpected number is only set back to 1, with the distances untouched; the next press
    // applies the second row.
    default:
        CameraInt = 1;
        break;
    }
    Click();
}

void GUIControls::OnJumpButtonClick() {
    // Ignored while getting in or out, when the entering and leaving steps move the player.
    if (!EnterCar && !ExitCar) {
        Jump = true;
    }
}

void GUIControls::OnAimButtonClick() {
    if (Time::TimeScale() != 1.0f || flags::GunStoreScript::TargetEntered) {
        return;
    }
    const bool onGround = PlayerAnimator != nullptr && PlayerAnimator->GetBool("OnGround");
    if (!EnterCar && PlayerOnly && onGround) {
        flags::GunIK::SetAim = true;
        // IsAiming still holds the state before this press: the jump button's face is hidden when
        // aiming is about to begin and shown when it is about to end.
        SetImageEnabled(JumpButtonNewX, flags::GunIK::IsAiming);
    }
}

void GUIControls::SetEnterExitButton(bool ShowButton) {
    // Switches only the button's picture; the button object itself stays active.
    SetImageEnabled(SwitchCarNewX, ShowButton);
}

void GUIControls::OnWeaponButtonClick() {
    if (!flags::GunIK::Reloading && !flags::GunStoreScript::TargetEntered) {
        if (WeaponBox != nullptr) {
            for (eng::RawImage* image : WeaponBox->GetComponentsInChildren<eng::RawImage>(true)) {
                // The search can also return the box's own image, which must stay visible; only
                // the weapon icons are switched off.
                if (image->GetGameObject().Name() != "WeaponBox") {
                    image->SetEnabled(false);
                }
            }
        }
        GunIK* guns = Player != nullptr ? Player->GetComponent<GunIK>() : nullptr;
        if (guns != nullptr) {
            guns->OnWeaponClick();
            // GunInt is read after OnWeaponClick so that the icon matches the weapon now held. The
            // icons have to be ordered as children of the box by that number.
            if (eng::GameObject* icon = ChildOf(WeaponBox, guns->GunInt)) {
                if (auto* image = icon->GetComponent<eng::RawImage>()) {
                    image->SetEnabled(true);
                }
            }
        }
    }
    Click();
}

void GUIControls::OnPauseButtonClick() {
    Show(PauseMenu, true);
    Time::SetTimeScale(0.0f);
    GamePaused = true;
    eng::AudioListener::SetPause(true);
    Show(CameraGUI, false);
    Click();
}

void GUIControls::OnPauseResumeClick() {
    Show(PauseMenu, false);
    eng::AudioListener::SetPause(false);
    Time::SetTimeScale(1.0f);
    GamePaused = false;
    Show(CameraGUI, true);
    Click();
}

// Swaps the panels without touching GamePaused or the time scale, so the game stays paused behind
// the graphics menu.
void GUIControls::OnPauseGraphicsClick() {
    Show(PauseMenu, false);
    Show(Graphics, true);
    Click();
}

void GUIControls::ReloadCity() {
    GamePaused = false;
    // A static flag outlives the scene, so reloading alone would not clear it.
    flags::CompleteMissions::MissionsCompleting = false;
    eng::SceneManager::ReloadActiveScene();
    eng::AudioListener::SetPause(false);
}

void GUIControls::OnPauseRestartClick() {
    ReloadCity();
    Click();
}

void GUIControls::OnPauseMainMenuClick() {
    ReloadCity();
    Click();
}

void GUIControls::OnWatchVideoYesClick() {
    // With an ad ready, the offer's panel and the time scale are left as they are here. Without
    // one, the panel closes, time runs again and the notice is shown with its timer at 1.
    if (eng::AdService::Instance().IsReady(eng::AdService::cRewardedPlacement)) {
        if (LumoAds::RewardedVideo != nullptr) {
            LumoAds::RewardedVideo->ShowRewardedAd();
        }
        ShowWatchVideo = false;
    } else {
        ShowWatchVideo = false;
        Show(WatchVideo, false);
        ShowNoAdsText = true;
        if (AdsText != nullptr) {
            AdsText->SetEnabled(true);
            AdsText->SetText("No Ads Available");
        }
        NoAdsTextTimer = 1.0f;
        Time::SetTimeScale(1.0f);
    }
    Click();
}

void GUIControls::OnWatchVideoNoClick() {
    Show(WatchVideo, false);
    ShowWatchVideo = false;
    Time::SetTimeScale(1.0f);
    Click();
}

void GUIControls::OnPlayButtonClick() {
    eng::GameObject* startCanvas = ChildOf(&GetGameObject(), 1);
    Show(ChildOf(startCanvas, 0), false);
    Show(ChildOf(startCanvas, 1), true);
    Store& store = Store::Instance();
    // A nonzero GetPerformance or an already stored setting starts the half-second countdown at
    // once. Otherwise SetPerformance is raised and the slider shown instead, with no countdown
    // started here.
    if (GetPerformance != 0) {
        // Stored so that later presses take the second branch even when GetPerformance is 0.
        store.SetInt("SetPerformance", 1);
        SetPerformance = false;
        StartScreenTimer = 0.5f;
        StartTimer = true;
    } else if (store.GetInt("SetPerformance") != 0) {
        SetPerformance = false;
        StartScreenTimer = 0.5f;
        StartTimer = true;
    } else {
        SetPerformance = true;
        if (PerformanceSlider != nullptr) {
            PerformanceSlider->GetGameObject().SetActive(true);
        }
    }
    Click();
}

void GUIControls::OnPrivacyPolicyClick() {
    Show(OpenPrivacyPolicy, true);
    Click();
}

void GUIControls::OnPrivacyPolicyYesClick() {
    eng::Browser::OpenUrl(PrivacyPolicyUrl);
    Click();
}

void GUIControls::OnPrivacyPolicyNoClick() {
    Show(OpenPrivacyPolicy, false);
    Click();
}

// Reverses the start screen's layout: child 0 of this object is the game's interface and child 1
// the start canvas, the same child OnPlayButtonClick uses. Stopping StartTimer ends the countdown
// begun there.
void GUIControls::ReturnToGameView() {
    flags::CameraOrbit::SetPos = true;
    StartScreenShown = false;
    Show(ChildOf(&GetGameObject(), 0), true);
    Show(ChildOf(&GetGameObject(), 1), false);
    Show(ChildOf(PlayerCamera, 0), true);
    Time::SetTimeScale(1.0f);
    StartTimer = false;
}

} // namespace game
