#include "game/GUIControls.h"

#include "cameras/CameraOrbit.h"
#include "cameras/CameraScript.h"
#include "combat/GunIK.h"
#include "economy/GunStoreScript.h"
#include "economy/LumoAds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/kits/AdService.h"
#include "engine/kits/Browser.h"
#include "engine/kits/VehicleController.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/CameraControls.h"
#include "game/ControlScript.h"
#include "missions/CompleteMissions.h"
#include "traffic/CarSpawnScript.h"

#include <string>

namespace game {

using eng::Store;
using eng::Time;

namespace {

void Show(eng::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

eng::GameObject* ChildOf(eng::GameObject* object, int index) {
    if (object == nullptr || index >= object->GetTransform().ChildCount()) {
        return nullptr;
    }
    return &object->GetTransform().GetChild(index)->GetGameObject();
}

eng::Button* ButtonOfChild(eng::GameObject* parent, const std::string& name) {
    if (parent == nullptr) {
        return nullptr;
    }
    eng::Transform* child = parent->GetTransform().Find(name);
    return child != nullptr ? child->GetGameObject().GetComponent<eng::Button>() : nullptr;
}

eng::Button* ButtonOfChild(eng::GameObject* parent, int index) {
    eng::GameObject* child = ChildOf(parent, index);
    return child != nullptr ? child->GetComponent<eng::Button>() : nullptr;
}

void SetImageEnabled(eng::Button* button, bool enabled) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->GetComponent<eng::RawImage>()) {
        image->SetEnabled(enabled);
    }
}

void SetAnchored(eng::Component* element, eng::Vector2 position) {
    if (element == nullptr) {
        return;
    }
    if (auto* rect = element->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition(position);
    }
}

/// Activates an object and everything below it.
void ActivateHierarchy(eng::GameObject& object) {
    object.SetActive(true);
    eng::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        ActivateHierarchy(transform.GetChild(i)->GetGameObject());
    }
}

void Listen(eng::Button* button, std::function<void()> handler) {
    if (button != nullptr) {
        button->OnClick().AddListener(std::move(handler));
    }
}

} // namespace

float GUIControls::DefaultCameraVelocity(int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    const float a = screenHeight < 700 ? 1.0f : (screenHeight < 1000 ? 0.7f : 0.8f);
    return eng::Mathf::Clamp(h / (a * -450.0f) + 4.0f, 0.7f, 3.0f);
}

void GUIControls::Click() {
    if (ClickSound == nullptr) {
        return;
    }
    if (auto* source = GetComponent<eng::AudioSource>()) {
        source->PlayOneShot(ClickSound);
    }
}

void GUIControls::AttachListeners() {
    Listen(PauseButtonNewX, [this] { OnPauseButtonClick(); });
    Listen(ChangeCamNewX, [this] { OnChangeCamClick(); });
    Listen(JumpButtonNewX, [this] { OnJumpButtonClick(); });
    Listen(PauseResume, [this] { OnPauseResumeClick(); });
    Listen(PauseGraphics, [this] { OnPauseGraphicsClick(); });
    Listen(PauseRestart, [this] { OnPauseRestartClick(); });
    Listen(PauseMainMenu, [this] { OnPauseMainMenuClick(); });
    Listen(Graphics1, [this] { OnGraphics1Click(); });
    Listen(Graphics2, [this] { OnGraphics2Click(); });
    Listen(Graphics3, [this] { OnGraphics3Click(); });
    Listen(VSync0, [this] { OnVSync0Click(); });
    Listen(VSync1, [this] { OnVSync1Click(); });
    Listen(VSync2, [this] { OnVSync2Click(); });
    Listen(GraphicsX, [this] { OnGraphicsXClick(); });
    Listen(WatchVideoYes, [this] { OnWatchVideoYesClick(); });
    Listen(WatchVideoNo, [this] { OnWatchVideoNoClick(); });
    Listen(AimButton, [this] { OnAimButtonClick(); });
    Listen(WeaponButton, [this] { OnWeaponButtonClick(); });
    if (CameraSlider != nullptr) {
        CameraSlider->OnValueChanged().AddListener([this](float) { OnSliderClick(); });
    }
    if (CarsSlider != nullptr) {
        CarsSlider->OnValueChanged().AddListener([this](float) { OnCarsSliderClick(); });
    }
    if (StartScreen != nullptr) {
        PlayButton = ButtonOfChild(StartScreen, "Play");
        PrivacyPolicy = ButtonOfChild(StartScreen, "PrivacyPolicy");
        Listen(PlayButton, [this] { OnPlayButtonClick(); });
        Listen(PrivacyPolicy, [this] { OnPrivacyPolicyClick(); });
    }
    if (OpenPrivacyPolicy != nullptr) {
        PrivacyPolicyYes = ButtonOfChild(OpenPrivacyPolicy, 1);
        PrivacyPolicyNo = ButtonOfChild(OpenPrivacyPolicy, 2);
        Listen(PrivacyPolicyYes, [this] { OnPrivacyPolicyYesClick(); });
        Listen(PrivacyPolicyNo, [this] { OnPrivacyPolicyNoClick(); });
    }
}

void GUIControls::Start() {
    Store& store = Store::Instance();
    Time::SetTimeScale(1.0f);
    Show(Graphics, false);
    Show(DrivingControls, true);
    AttachListeners();
    Show(DrivingControls, false);

    PlayerOnly = true;
    PlayerControlling = true;
    VehicleControlling = false;
    if (auto* source = GetComponent<eng::AudioSource>()) {
        source->SetIgnoreListenerPause(true);
    }
    CameraInt = 3;
    if (CoinsText != nullptr) {
        CoinsText->SetEnabled(true);
    }
    TotalCoins = store.GetInt("TotalCoins");
    Jump = false;
    ShowStuntsText = false;
    StuntReward = 0;
    StuntTextTimer = 2.0f;
    ShowWatchVideo = false;
    CurrentPlayer = nullptr;
    DrivingMission1Car = DrivingMission4Car = DrivingMission6Car = DrivingMission9Car = false;
    FlyingHelicopter = false;
    PlayerControlling = true;
    VehicleControlling = false;
    SetWeaponTarget = ResetWeaponTarget = GamePaused = EnterCar = ResetPlayer = ExitCar = SetEnterPosY =
        false;
    TotalColliders = 4;

    SetQuality(store.GetInt("GraphicsQuality"));
    eng::VehicleController::ShowDrift = store.GetInt("GraphicsQuality") != 0;

    eng::GameObject* mapCamera = eng::GameObject::Find("Camera1");
    CameraTexture = mapCamera != nullptr ? mapCamera->GetComponent<eng::Camera>() : nullptr;
    GraphicsClicked();
    VSyncClicked();

    const int height = eng::Screen::Height();
    if (store.GetFloat("CameraVelocity") == 0.0f) {
        const float velocity = DefaultCameraVelocity(height);
        store.SetFloat("CameraVelocity", velocity);
        CameraControls::CameraVelocity = velocity;
    }
    if (CameraSlider != nullptr) {
        CameraSlider->SetValue(store.GetFloat("CameraVelocity"));
    }
    CameraControls::CameraVelocity = store.GetFloat("CameraVelocity");

    if (store.GetInt("TotalCars") == 0) {
        store.SetInt("TotalCars", 5);
    }
    if (store.GetFloat("SpawnTimer") == 0.0f) {
        store.SetFloat("SpawnTimer", 1.1f);
    }
    if (CarsSlider != nullptr) {
        CarsSlider->SetValue(2.8f - store.GetFloat("SpawnTimer"));
    }
    CarSpawnScript::TotalCarsInt = store.GetInt("TotalCars");

    LoadingTimer = 0.1f;
    ApplyTallScreenLayout();
    if (CameraTexture != nullptr) {
        ActivateHierarchy(CameraTexture->GetGameObject());
    }
    SetUpStartScreen();
    PlayerAnimator = Player != nullptr ? Player->GetComponent<eng::Animator>() : nullptr;
}

void GUIControls::ApplyTallScreenLayout() {
    const float ratio = static_cast<float>(eng::Screen::Height()) / static_cast<float>(eng::Screen::Width());
    if (ratio <= 0.63f) {
        return;
    }
    SetAnchored(PauseButtonNewX, {-450.0f, -55.0f});
    SetAnchored(ChangeCamNewX, {-450.0f, -165.0f});
    SetAnchored(SwitchCarNewX, {-450.0f, -285.0f});
    SetAnchored(CoinsText, {100.0f, -34.0f});
}

void GUIControls::SetUpStartScreen() {
    eng::GameObject* cameraChild = ChildOf(PlayerCamera, 0);
    if (EnableStartscreen) {
        CamPos = {-110.0f, 14.0f, 14.0f};
        Show(ChildOf(&GetGameObject(), 0), false);
        Show(ChildOf(&GetGameObject(), 1), true);
        Show(cameraChild, false);
        if (PlayerCamera != nullptr) {
            PlayerCamera->GetTransform().SetPosition(eng::Vector3(CamPos[0], CamPos[1], CamPos[2]));
            PlayerCamera->GetTransform().SetEulerAngles(eng::Vector3(0.0f, 90.0f, 0.0f));
        }
        CameraOrbit::SetPos = false;
        StartScreenTimer = 0.5f;
        Time::SetTimeScale(1.0f);
        StartTimer1 = true;
        StartScreenTimer1 = 1.0f;
    } else {
        CameraOrbit::SetPos = true;
        Show(cameraChild, true);
        Show(StartScreen, false);
    }
}

void GUIControls::SetQuality(int level) {
    eng::QualitySettings::SetQualityLevel(level, true);
}

void GUIControls::SetFaces(eng::Button* a, eng::Button* b, eng::Button* c, int selected) {
    eng::Button* buttons[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] == nullptr) {
            continue;
        }
        if (auto* image = buttons[i]->GetComponent<eng::RawImage>()) {
            image->SetTexture(i == selected ? Button1 : Button2);
        }
    }
}

void GUIControls::GraphicsClicked() {
    Store& store = Store::Instance();
    if (store.GetInt("GraphicsQuality") == 0) {
        SetFaces(Graphics1, Graphics2, Graphics3, 0);
        SetMapRenderMode(1);
    } else if (store.GetInt("GraphicsQuality") == 1) {
        SetFaces(Graphics1, Graphics2, Graphics3, 1);
        SetMapRenderMode(0);
    } else if (store.GetInt("GraphicsQuality") == 2) {
        SetFaces(Graphics1, Graphics2, Graphics3, 2);
        SetMapRenderMode(0);
    }
    LoadingTimer = 0.1f;
}

void GUIControls::SetMapRenderMode(int mode) {
    if (CameraTexture == nullptr) {
        return;
    }
    if (auto* map = CameraTexture->GetComponent<CameraScript>()) {
        map->RenderCamera(mode);
    }
}

void GUIControls::VSyncClicked() {
    const int vsync = Store::Instance().GetInt("VSync");
    if (vsync < 0 || vsync > 2) {
        return;
    }
    eng::QualitySettings::SetVSyncCount(vsync);
    SetFaces(VSync0, VSync1, VSync2, vsync);
}

void GUIControls::OnGraphics1Click() {
    SetGraphics = true;
    GraphicsInt = 0;
    eng::VehicleController::ShowDrift = false;
    Click();
}

void GUIControls::OnGraphics2Click() {
    SetGraphics = true;
    GraphicsInt = 1;
    eng::VehicleController::ShowDrift = true;
    Click();
}

void GUIControls::OnGraphics3Click() {
    SetGraphics = true;
    GraphicsInt = 2;
    eng::VehicleController::ShowDrift = true;
    Click();
}

void GUIControls::OnGraphicsXClick() {
    Show(Graphics, false);
    Show(PauseMenu, true);
    eng::AudioListener::SetPause(true);
    Time::SetTimeScale(0.0f);
    GamePaused = true;
    Click();
}

void GUIControls::OnVSync0Click() {
    Store::Instance().SetInt("VSync", 0);
    VSyncClicked();
    Click();
}

void GUIControls::OnVSync1Click() {
    Store::Instance().SetInt("VSync", 1);
    VSyncClicked();
    Click();
}

void GUIControls::OnVSync2Click() {
    Store::Instance().SetInt("VSync", 2);
    VSyncClicked();
    Click();
}

void GUIControls::OnSliderClick() {
    if (CameraSlider == nullptr) {
        return;
    }
    Store::Instance().SetFloat("CameraVelocity", CameraSlider->Value());
    CameraControls::CameraVelocity = CameraSlider->Value();
}

void GUIControls::OnCarsSliderClick() {
    if (CarsSlider == nullptr) {
        return;
    }
    const float interval = 2.8f - CarsSlider->Value();
    Store::Instance().SetFloat("SpawnTimer", interval);
    CarSpawnScript::SpawnTimerFloat = interval;
}

void GUIControls::OnChangeCamClick() {
    if (GunIK::IsAiming) {
        return;
    }
    CameraOrbit* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr;
    const auto apply = [orbit](float orbitDistance) {
        if (orbit != nullptr) {
            orbit->Distance = orbitDistance;
        }
    };
    switch (CameraInt) {
    case 1:
        apply(2.5f);
        CameraInt = 2;
        break;
    case 2:
        apply(1.2f);
        CameraInt = 3;
        break;
    case 3:
        apply(2.0f);
        CameraInt = 1;
        break;
    default:
        CameraInt = 1;
        break;
    }
    Click();
}

void GUIControls::OnJumpButtonClick() {
    if (!EnterCar && !ExitCar) {
        Jump = true;
    }
}

void GUIControls::OnAimButtonClick() {
    if (Time::TimeScale() != 1.0f || GunStoreScript::TargetEntered) {
        return;
    }
    const bool onGround = PlayerAnimator != nullptr && PlayerAnimator->GetBool("OnGround");
    if (!EnterCar && PlayerOnly && onGround) {
        GunIK::SetAim = true;
        SetImageEnabled(JumpButtonNewX, GunIK::IsAiming);
    }
}

void GUIControls::SetEnterExitButton(bool ShowButton) {
    SetImageEnabled(SwitchCarNewX, ShowButton);
}

void GUIControls::OnWeaponButtonClick() {
    if (!GunIK::Reloading && !GunStoreScript::TargetEntered) {
        if (WeaponBox != nullptr) {
            for (eng::RawImage* image : WeaponBox->GetComponentsInChildren<eng::RawImage>(true)) {
                if (image->GetGameObject().Name() != "WeaponBox") {
                    image->SetEnabled(false);
                }
            }
        }
        GunIK* guns = Player != nullptr ? Player->GetComponent<GunIK>() : nullptr;
        if (guns != nullptr) {
            guns->OnWeaponClick();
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

void GUIControls::OnPauseGraphicsClick() {
    Show(PauseMenu, false);
    Show(Graphics, true);
    Click();
}

void GUIControls::OnPauseRestartClick() {
    GamePaused = false;
    eng::SceneManager::ReloadActiveScene();
    eng::AudioListener::SetPause(false);
    CompleteMissions::MissionsCompleting = false;
    Click();
}

void GUIControls::OnPauseMainMenuClick() {
    GamePaused = false;
    CompleteMissions::MissionsCompleting = false;
    eng::SceneManager::ReloadActiveScene();
    eng::AudioListener::SetPause(false);
    Click();
}

void GUIControls::OnWatchVideoYesClick() {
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
    if (GetPerformance != 0) {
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

void GUIControls::ReturnToGameView() {
    CameraOrbit::SetPos = true;
    Show(ChildOf(&GetGameObject(), 0), true);
    Show(ChildOf(&GetGameObject(), 1), false);
    Show(ChildOf(PlayerCamera, 0), true);
    Time::SetTimeScale(1.0f);
    StartTimer = false;
}

void GUIControls::RunPerformanceProbe() {
    if (Time::TimeScale() != 1.0f) {
        Time::SetTimeScale(1.0f);
    }
    if (!eng::AudioListener::IsPaused()) {
        eng::AudioListener::SetPause(true);
    }
    if (PerformanceTimer <= 5.0f) {
        const float dt = Time::DeltaTime();
        PerformanceTimer += dt;
        if (PerformanceSlider != nullptr) {
            PerformanceSlider->SetValue(PerformanceTimer * 20.0f);
        }
        FPSPerformanceTimer -= dt;
        if (FPSPerformanceTimer <= 0.0f) {
            FPSPerformance = dt > 0.0f ? 1.0f / dt : 0.0f;
            if (AFPSPerformance == 0.0f) {
                AFPSPerformance = FPSPerformance;
            }
            if (FPSPerformance > 0.0f && FPSPerformance < 100.0f) {
                AFPSPerformance = (FPSPerformance + AFPSPerformance) / 2.0f;
            }
            FPSPerformanceTimer = 0.4f;
        }
        if (PerformanceTimer <= 1.0f && eng::QualitySettings::GetQualityLevel() != 1) {
            eng::QualitySettings::SetQualityLevel(1, false);
            Store::Instance().SetInt("GraphicsQuality", 1);
        }
        if (PerformanceTimer >= 3.0f && (AFPSPerformance < 50.0f || AFPSPerformance >= 100.0f)) {
            eng::QualitySettings::SetQualityLevel(0, false);
            Store::Instance().SetInt("GraphicsQuality", 0);
        }
    } else {
        ReturnToGameView();
        eng::AudioListener::SetPause(false);
        SetPerformance = false;
        Store::Instance().SetInt("SetPerformance", 1);
        GraphicsClicked();
    }
}

void GUIControls::ApplyDeveloperKeys() {
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetKeyDown(KeyCode::B)) {
        // The player's car, or else every mission car, takes the keyboard instead of the touch controls.
        if (eng::GameObject* car = eng::GameObject::FindWithTag("PlayerCar")) {
            if (auto* controller = car->GetComponent<eng::VehicleController>()) {
                controller->mobileController = false;
            }
        } else {
            for (eng::GameObject* mission : eng::GameObject::FindGameObjectsWithTag("MissionCar")) {
                if (auto* controller = mission->GetComponent<eng::VehicleController>()) {
                    controller->mobileController = false;
                }
            }
        }
    }
    if (Input::GetKeyDown(KeyCode::F)) {
        Store::Instance().DeleteAll();
    }
    if (Input::GetKeyDown(KeyCode::G)) {
        const float scale = Time::TimeScale();
        if (scale == 0.5f) {
            Time::SetTimeScale(1.0f);
        } else if (scale == 1.0f) {
            Time::SetTimeScale(3.0f);
        } else if (scale == 3.0f) {
            Time::SetTimeScale(0.5f);
        }
    }
    if (Input::GetKey(KeyCode::Q)) {
        TotalCoins += 10000;
    }
    if (Input::GetKey(KeyCode::E)) {
        TotalCoins -= 10000;
    }
}

void GUIControls::SetRangeStance(bool on) {
    Show(StickControls, !on);
    CameraOrbit* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr;
    if (on) {
        if (!GunIK::IsAiming) {
            GunIK::SetAim = true;
        }
        ControlScript::Input = eng::Vector3::Zero();
    } else {
        if (GunIK::IsAiming) {
            GunIK::SetAim = true;
        }
        ControlScript::ResetControls = true;
    }
    if (orbit != nullptr) {
        orbit->Offset = on ? 0.62f : 0.5f;
    }
    SetImageEnabled(JumpButtonNewX, !on);
    SetWeaponTarget = false;
    if (!on) {
        ResetWeaponTarget = false;
    }
}

void GUIControls::ApplyPendingQuality() {
    eng::GameObject* content = ChildOf(Graphics, 0);
    eng::GameObject* waiting = ChildOf(Graphics, 1);
    if (LoadingTimer > 0.0f) {
        LoadingTimer -= Time::FixedDeltaTime();
        if (waiting != nullptr && !waiting->ActiveSelf()) {
            Show(content, false);
            Show(waiting, true);
        }
    }
    if (LoadingTimer <= 0.0f && waiting != nullptr && waiting->ActiveSelf()) {
        if (eng::QualitySettings::GetQualityLevel() == GraphicsInt) {
            SetGraphics = false;
            Show(content, true);
            Show(waiting, false);
            GraphicsClicked();
        } else {
            eng::QualitySettings::SetQualityLevel(GraphicsInt, false);
            Store::Instance().SetInt("GraphicsQuality", GraphicsInt);
        }
    }
}

void GUIControls::ShowStuntReward() {
    StuntTextTimer -= Time::DeltaTime();
    if (StuntsText != nullptr && !StuntsText->Enabled()) {
        StuntsText->SetEnabled(true);
        StuntsText->SetText("+$" + std::to_string(StuntReward));
    }
    if (!DidAddReward) {
        TotalCoins += StuntReward;
        DidAddReward = true;
    }
    if (StuntTextTimer <= 0.0f) {
        if (StuntsText != nullptr) {
            StuntsText->SetEnabled(false);
        }
        ShowStuntsText = false;
        DidAddReward = false;
        StuntTextTimer = 2.0f;
    }
}

void GUIControls::Update() {
    if (StartTimer) {
        StartScreenTimer -= Time::UnscaledDeltaTime();
        if (StartScreenTimer <= 0.0f && !SetPerformance) {
            ReturnToGameView();
        }
    }
    if (StartTimer1 && !SetPerformance && !CameraOrbit::SetPos) {
        StartScreenTimer1 -= Time::DeltaTime();
        if (StartScreenTimer1 <= 0.0f) {
            Time::SetTimeScale(0.0f);
            StartTimer1 = false;
        }
    }
    if (SetPerformance) {
        RunPerformanceProbe();
    }
    if (CoinsText != nullptr) {
        const std::string coins = "$" + std::to_string(TotalCoins);
        if (CoinsText->GetText() != coins) {
            CoinsText->SetText(coins);
        }
    }
    ApplyDeveloperKeys();
    if (SetWeaponTarget) {
        SetRangeStance(true);
    }
    if (ResetWeaponTarget) {
        SetRangeStance(false);
    }
    if (SetAudioPitch && CarAudio != nullptr) {
        if (CarAudio->Pitch() > AudioPitch) {
            CarAudio->SetPitch(CarAudio->Pitch() - 0.5f * Time::DeltaTime());
        } else {
            CarAudio->SetPitch(AudioPitch);
            SetAudioPitch = false;
        }
    }
    if (SetGraphics) {
        ApplyPendingQuality();
    }
    if (ShowStuntsText) {
        ShowStuntReward();
    }
    if (ShowWatchVideo && WatchVideo != nullptr && !WatchVideo->ActiveSelf()) {
        WatchVideo->SetActive(true);
        Time::SetTimeScale(0.0f);
    }
    if (ShowNoAdsText) {
        if (NoAdsTextTimer > 0.0f) {
            NoAdsTextTimer -= Time::DeltaTime();
        }
        if (NoAdsTextTimer <= 0.0f) {
            ShowNoAdsText = false;
            NoAdsTextTimer = 1.0f;
            if (AdsText != nullptr) {
                AdsText->SetEnabled(false);
            }
        }
    }
    if (PlayerOnly) {
        if (GunIK::IsAiming) {
            InputH = ControlScript::Input.x;
            InputV = ControlScript::Input.y;
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetFloat("GoForward", InputV);
                PlayerAnimator->SetFloat("Turnx", InputH);
            }
        }
    } else if (JumpButtonNewX != nullptr) {
        auto* image = JumpButtonNewX->GetComponent<eng::RawImage>();
        if (image != nullptr && image->IsActiveAndEnabled()) {
            image->SetEnabled(false);
            InputH = InputV = 0.0f;
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetFloat("GoForward", 0.0f);
                PlayerAnimator->SetFloat("Turnx", 0.0f);
            }
        }
    }
}

void GUIControls::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("GUIControls.CurrentPlayer", CurrentPlayer);
    registry.Shared("GUIControls.PlayerOnly", PlayerOnly);
    registry.Shared("GUIControls.PlayerControlling", PlayerControlling);
    registry.Shared("GUIControls.VehicleControlling", VehicleControlling);
    registry.Shared("GUIControls.FlyingHelicopter", FlyingHelicopter);
    registry.Shared("GUIControls.DrivingMission1Car", DrivingMission1Car);
    registry.Shared("GUIControls.DrivingMission4Car", DrivingMission4Car);
    registry.Shared("GUIControls.DrivingMission6Car", DrivingMission6Car);
    registry.Shared("GUIControls.DrivingMission9Car", DrivingMission9Car);
    registry.Shared("GUIControls.Jump", Jump);
    registry.Shared("GUIControls.EnterCar", EnterCar);
    registry.Shared("GUIControls.CanResetPlayer", CanResetPlayer);
    registry.Shared("GUIControls.ResetPlayer", ResetPlayer);
    registry.Shared("GUIControls.SetEnterPosY", SetEnterPosY);
    registry.Shared("GUIControls.ExitCar", ExitCar);
    registry.Shared("GUIControls.TotalColliders", TotalColliders);
    registry.Shared("GUIControls.GamePaused", GamePaused);
    registry.Shared("GUIControls.ShowWatchVideo", ShowWatchVideo);
    registry.Shared("GUIControls.ShowStuntsText", ShowStuntsText);
    registry.Shared("GUIControls.StuntReward", StuntReward);
    registry.Shared("GUIControls.CameraInt", CameraInt);
    registry.Shared("GUIControls.TotalCoins", TotalCoins);
    registry.Shared("GUIControls.SetWeaponTarget", SetWeaponTarget);
    registry.Shared("GUIControls.ResetWeaponTarget", ResetWeaponTarget);
    registry.Field("GUIControls", "EnableStartscreen", &GUIControls::EnableStartscreen);
    registry.Field("GUIControls", "GetPerformance", &GUIControls::GetPerformance);
    registry.Field("GUIControls", "SetGraphics", &GUIControls::SetGraphics);
    registry.Field("GUIControls", "GraphicsInt", &GUIControls::GraphicsInt);
    registry.Field("GUIControls", "LoadingTimer", &GUIControls::LoadingTimer);
    registry.Field("GUIControls", "ShowNoAdsText", &GUIControls::ShowNoAdsText);
    registry.Field("GUIControls", "NoAdsTextTimer", &GUIControls::NoAdsTextTimer);
    registry.Field("GUIControls", "DidAddReward", &GUIControls::DidAddReward);
    registry.Field("GUIControls", "StuntTextTimer", &GUIControls::StuntTextTimer);
    registry.Field("GUIControls", "InputH", &GUIControls::InputH);
    registry.Field("GUIControls", "InputV", &GUIControls::InputV);
    registry.Field("GUIControls", "SetAudioPitch", &GUIControls::SetAudioPitch);
    registry.Field("GUIControls", "AudioPitch", &GUIControls::AudioPitch);
    registry.Field("GUIControls", "StartTimer", &GUIControls::StartTimer);
    registry.Field("GUIControls", "StartScreenTimer", &GUIControls::StartScreenTimer);
    registry.Field("GUIControls", "StartTimer1", &GUIControls::StartTimer1);
    registry.Field("GUIControls", "StartScreenTimer1", &GUIControls::StartScreenTimer1);
    registry.Field("GUIControls", "SetPerformance", &GUIControls::SetPerformance);
    registry.Field("GUIControls", "PerformanceTimer", &GUIControls::PerformanceTimer);
    registry.Field("GUIControls", "FPSPerformance", &GUIControls::FPSPerformance);
    registry.Field("GUIControls", "AFPSPerformance", &GUIControls::AFPSPerformance);
    registry.Field("GUIControls", "FPSPerformanceTimer", &GUIControls::FPSPerformanceTimer);
}

} // namespace game
