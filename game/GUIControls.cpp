#include "game/GUIControls.h"

#include "cameras/CameraOrbit.h"
#include "cameras/CameraScript.h"
#include "cameras/HelicopterCameraNew.h"
#include "combat/GunIK.h"
#include "economy/GunStoreScript.h"
#include "economy/LumoAds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/kits/AdService.h"
#include "engine/kits/Browser.h"
#include "engine/kits/SkidMarkEmitter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/BoardingPath.h"
#include "game/CameraControls.h"
#include "game/CarEnterExit.h"
#include "game/ControlScript.h"
#include "missions/CompleteMissions.h"
#include "missions/EnterTextScript.h"
#include "traffic/CarScript.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "vehicles/HelicopterControls.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game {

using eng::Store;
using eng::Time;

namespace {

/// The drag of a car the player drives, as the car models are built.
constexpr float cDrivenDrag = 0.0f;
constexpr float cDrivenAngularDrag = 0.5f;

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

/// Switches the box collider on an object, when it has one.
void SetBoxEnabled(eng::Transform* object, bool enabled) {
    if (object == nullptr) {
        return;
    }
    if (auto* box = object->GetGameObject().GetComponent<eng::BoxCollider>()) {
        box->SetEnabled(enabled);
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
    Listen(SwitchCarNewX, [this] { OnSwitchCarClick(); });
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
    Listen(ResetProgress, [this] { OnResetProgressClick(); });
    Listen(ResetYes, [this] { OnResetYesClick(); });
    Listen(ResetNo, [this] { OnResetNoClick(); });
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
    StartScreenShown = EnableStartscreen;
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
    struct Row {
        float orbit, chase, helicopterDistance, helicopterHeight;
    };
    static constexpr Row cRows[3] = {
        {2.0f, 3.4f, 8.0f, 5.0f}, {2.5f, 4.0f, 10.0f, 6.0f}, {1.2f, 2.8f, 6.0f, 3.0f}};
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

void GUIControls::ReloadCity() {
    GamePaused = false;
    CompleteMissions::MissionsCompleting = false;
    eng::SceneManager::ReloadActiveScene();
    eng::AudioListener::SetPause(false);
}

void GUIControls::OnPauseRestartClick() {
    ReloadCity();
    Click();
}

void GUIControls::OnResetProgressClick() {
    Show(ResetDialog, true);
    Click();
}

void GUIControls::OnResetNoClick() {
    Show(ResetDialog, false);
    Click();
}

void GUIControls::OnResetYesClick() {
    // The player's choices of settings outlive the reset; everything earned goes.
    Store& store = Store::Instance();
    static const char* const settings[] = {"GraphicsQuality", "VSync",      "CameraVelocity",
                                           "TotalCars",       "SpawnTimer", "SetPerformance"};
    std::vector<std::pair<std::string, float>> kept;
    for (const char* key : settings) {
        if (store.HasKey(key)) {
            kept.emplace_back(key, store.GetFloat(key));
        }
    }
    store.DeleteAll();
    for (const auto& [key, value] : kept) {
        if (key == "CameraVelocity" || key == "SpawnTimer") {
            store.SetFloat(key, value);
        } else {
            store.SetInt(key, static_cast<int>(value));
        }
    }
    Show(ResetDialog, false);
    // A new game opens with its first hint again.
    CompleteMissions::ShownMissionsText = false;
    ReloadCity();
    Click();
}

void GUIControls::OnPauseMainMenuClick() {
    ReloadCity();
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
    StartScreenShown = false;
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
    // On a desktop, Return presses the enter/exit button while it shows, as a tap would.
    if (Input::GetKeyDown(KeyCode::Return) && SwitchCarNewX != nullptr) {
        const auto* face = SwitchCarNewX->GetComponent<eng::RawImage>();
        if (face != nullptr && face->Enabled() && SwitchCarNewX->GetGameObject().ActiveInHierarchy()) {
            OnSwitchCarClick();
        }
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
        TotalCoins = eng::Mathf::SaturatingAdd(TotalCoins, 10000);
    }
    if (Input::GetKey(KeyCode::E)) {
        TotalCoins = eng::Mathf::SaturatingAdd(TotalCoins, -10000);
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
        TotalCoins = eng::Mathf::SaturatingAdd(TotalCoins, StuntReward);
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
    if (EnterCar) {
        RunBoardingSteps();
    }
    if (StartRotationTimer) {
        if (RotationTimer >= 0.0f) {
            RotationTimer -= Time::DeltaTime();
        }
        if (RotationTimer < 0.0f) {
            if (Player != nullptr) {
                Player->GetTransform().SetLocalEulerAngles(eng::Vector3::Zero());
            }
            StartRotationTimer = false;
        }
    }
    if (StartCarDoorTimer) {
        CarDoorTimer -= Time::DeltaTime();
        if (CarDoorTimer <= 0.0f) {
            StartCarDoorTimer = false;
        }
    }
    if (ResetPlayer) {
        if (Player != nullptr) {
            Player->GetTransform().SetParent(nullptr, true);
        }
        FlyingHelicopter = false;
        EnterHelicopter = false;
        eng::GameObject* vehicle = CurrentPlayer.Get();
        if (vehicle != nullptr && vehicle->Name() != "Cars" && !vehicle->CompareTag("MissionCar")) {
            if (auto* traffic = vehicle->GetComponent<SeekSteer>()) {
                traffic->EnterCar = false;
            }
        }
        ResetPlayer = false;
    }
    if (ExitCar) {
        RunLeavingSteps();
    }
}

// ---------------------------------------------------------------------------------------------------
// Boarding and leaving vehicles.

eng::ThirdPersonUserControl* GUIControls::UserControl() const {
    return Player != nullptr ? Player->GetComponent<eng::ThirdPersonUserControl>() : nullptr;
}

bool GUIControls::OrbitActive() const {
    auto* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr;
    return orbit != nullptr && orbit->IsActiveAndEnabled();
}

bool GUIControls::ChaseActive() const {
    auto* chase = PlayerCamera != nullptr ? PlayerCamera->GetComponent<eng::VehicleCamera>() : nullptr;
    return chase != nullptr && chase->IsActiveAndEnabled();
}

bool GUIControls::HelicopterCameraActive() const {
    auto* camera = PlayerCamera != nullptr ? PlayerCamera->GetComponent<HelicopterCameraNew>() : nullptr;
    return camera != nullptr && camera->IsActiveAndEnabled();
}

void GUIControls::SetCameras(bool orbit, bool chase, bool helicopter) {
    if (PlayerCamera == nullptr) {
        return;
    }
    if (auto* o = PlayerCamera->GetComponent<CameraOrbit>()) {
        o->SetEnabled(orbit);
    }
    if (auto* c = PlayerCamera->GetComponent<eng::VehicleCamera>()) {
        if (chase && CurrentPlayer != nullptr) {
            c->Target = &CurrentPlayer->GetTransform();
        }
        c->SetEnabled(chase);
    }
    if (auto* h = PlayerCamera->GetComponent<HelicopterCameraNew>()) {
        h->SetEnabled(helicopter);
    }
}

float GUIControls::VehicleSpeed() const {
    auto* body = CurrentPlayer != nullptr ? CurrentPlayer->GetComponent<eng::Rigidbody>() : nullptr;
    return body != nullptr ? body->Velocity().Magnitude() : 0.0f;
}

float GUIControls::VehicleRoll() const {
    return CurrentPlayer != nullptr ? CurrentPlayer->GetTransform().EulerAngles().z : 0.0f;
}

void GUIControls::SetDoorYaw(float yaw) {
    if (CarDoor == nullptr) {
        return;
    }
    const eng::Vector3 e = CarDoor->LocalEulerAngles();
    CarDoor->SetLocalEulerAngles(eng::Vector3(e.x, yaw, e.z));
}

void GUIControls::SteerRoundVehicle() {
    eng::ThirdPersonUserControl* control = UserControl();
    eng::GameObject* vehicle = CurrentPlayer.Get();
    if (control == nullptr || !control->EnterCar || vehicle == nullptr || EnterPos == nullptr) {
        return;
    }
    eng::Transform& frame = vehicle->GetTransform();
    const BoardingPath plan = BoardingPath::Of(frame, Player->Layer());
    const eng::Vector3 to = frame.InverseTransformPoint(EnterPos->Position());
    const eng::Vector3 next =
        plan.NextPoint(frame.InverseTransformPoint(Player->GetTransform().Position()), to);
    if (next == to) {
        control->EnterPos = EnterPos;
        return;
    }
    if (mWalkPoint == nullptr) {
        mWalkPoint = GetGameObject().GetScene().CreateGameObject("BoardingWalkPoint");
    }
    // A metre or more ahead along the way, so that the walk keeps its pace up to the corner.
    const eng::Vector3 here = Player->GetTransform().Position();
    eng::Vector3 way = frame.TransformPoint(next) - here;
    way.y = 0.0f;
    mWalkPoint->GetTransform().SetPosition(here + way.Normalized() * std::max(way.Magnitude(), 1.0f));
    control->EnterPos = &mWalkPoint->GetTransform();
}

void GUIControls::ResetEnterCar() {
    DidRotateCarDoor = RotateCarDoor = false;
    StartEnterCarTimer = true;
    EnterCarTimer = 5.0f;
    CarEnterMultiplier = 1.0f;
    CarExitMultiplier = 1.0f;
    CanResetPlayer = true;
    AnimationTimer = 1.0f;
    CarDoorRotation = 0.0f;
    StartAnimationTimer = StartCarDoorTimer = false;
    CarDoorTimer = 1.5f;
    ExitVelocityTimer = 0.0f;
    ExitCarTimer = 0.0f;
    SetExitVelocity = SetEnterPosY = SetExitPlayer = SetExitPlayerX = false;
}

void GUIControls::StartBoarding(bool helicopter) {
    eng::GameObject* vehicle = CurrentPlayer.Get();
    if (vehicle == nullptr || Player == nullptr) {
        return;
    }
    eng::Transform& car = vehicle->GetTransform();
    eng::Transform& player = Player->GetTransform();
    EnterCarPos = car.Find("EnterPos");
    EnterCarPos1 = car.Find("EnterPos1");
    if (EnterCarPos != nullptr) {
        const float d = eng::Vector3::Distance(player.Position(), EnterCarPos->Position());
        const eng::Vector3 origin = player.Position() + eng::Vector3(0.0f, 0.5f, 0.0f);
        eng::RaycastHit hit;
        const uint32_t mask = helicopter ? ~1u : eng::LayerMask::cEverything;
        if (eng::Physics::Raycast(origin, EnterCarPos->Position() - origin, hit, 100.0f, mask,
                                  eng::QueryTriggerInteraction::Ignore)) {
            const bool reached =
                hit.collider != nullptr && hit.collider->GetGameObject().Name() == "EnterPos";
            EnterPos = reached ? EnterCarPos : EnterCarPos1;
        } else if (EnterPos != EnterCarPos && EnterPos != EnterCarPos1) {
            EnterPos = d <= 0.5f ? EnterCarPos : EnterCarPos1;
        }
    }
    CarDoor = car.Find("CarDoor");
    CarDoorHandle = CarDoor != nullptr ? CarDoor->Find("CarDoorHandle") : nullptr;
    if (CarDoor != nullptr) {
        SetDoorYaw(0.0f);
    }
    EnterTarget = car.Find("EnterTarget");
    CarEnterExit::CarDoorHandle = CarDoorHandle;
    player.SetParent(&car, true);
    if (!helicopter) {
        if (eng::Transform* interior = car.Find("CarInterior")) {
            if (auto* renderer = interior->GetGameObject().GetComponent<eng::MeshRenderer>()) {
                renderer->SetEnabled(true);
            }
        }
    }
    if (PlayerAnimator != nullptr) {
        PlayerAnimator->SetBool("Aiming", false);
        PlayerAnimator->SetBool("Reloading", false);
        PlayerAnimator->SetBool("Crouch", false);
    }
    Show(WeaponButtons, false);
    if (AimTexture != nullptr) {
        AimTexture->SetEnabled(false);
    }
    GunIK::EnterCar = true;
    ResetEnterCar();
    ExitPos = car.Find("ExitPos");
    if (!helicopter) {
        if (auto* controller = vehicle->GetComponent<eng::VehicleController>()) {
            controller->ExitCar = false;
        }
        EnterPosRotation = 30.0f;
        EnterHelicopter = false;
        if (vehicle->Name() != "Cars" && !vehicle->CompareTag("MissionCar")) {
            if (auto* traffic = vehicle->GetComponent<SeekSteer>()) {
                traffic->EnterCar = true;
            }
        }
    } else {
        EnterPosRotation = 150.0f;
        EnterHelicopter = true;
    }
    if (eng::ThirdPersonUserControl* control = UserControl()) {
        control->EnterCar = true;
        control->EnterPos = EnterPos;
    }
    EnterCar = true;
}

float GUIControls::GetEnterColliderPosY() {
    if (CurrentPlayer == nullptr || CurrentPlayer.Get() == Player.Get() || EnterPos == nullptr) {
        return 1.0f;
    }
    eng::Transform& vehicle = CurrentPlayer->GetTransform();
    eng::Vector3 local = EnterPos->LocalPosition();
    if (!EnterHelicopter) {
        if (eng::Transform* interior = vehicle.Find("CarInterior")) {
            local = eng::Vector3(local.x, interior->LocalPosition().y, interior->LocalPosition().z);
        }
    }
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(vehicle.TransformPoint(local), -EnterPos->Up(), hit, 100.0f,
                              eng::LayerMask::cEverything, eng::QueryTriggerInteraction::Ignore)) {
        return hit.distance;
    }
    return 1.0f;
}

float GUIControls::GetEnterColliderPosX() {
    if (CurrentPlayer == nullptr || CurrentPlayer.Get() == Player.Get() || EnterPos == nullptr) {
        return 1.0f;
    }
    eng::Transform& vehicle = CurrentPlayer->GetTransform();
    eng::Vector3 local = EnterPos->LocalPosition();
    if (eng::Transform* interior = vehicle.Find("CarInterior")) {
        local = eng::Vector3(local.x, interior->LocalPosition().y, interior->LocalPosition().z);
    }
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(vehicle.TransformPoint(local), -EnterPos->Right(), hit, 100.0f,
                              eng::LayerMask::cEverything, eng::QueryTriggerInteraction::Ignore)) {
        return hit.distance;
    }
    return 1.0f;
}

void GUIControls::GetCar() {
    const float mission = CompleteMissions::CurrentMissionInt;
    const bool running = CompleteMissions::MissionsCompleting;
    const bool onFoot = Player != nullptr && Player->ActiveSelf();
    eng::GameObject* vehicle = CurrentPlayer.Get();
    const auto firstBoxIs = [vehicle](const eng::Vector3& size) {
        if (vehicle == nullptr || vehicle->GetTransform().ChildCount() == 0) {
            return false;
        }
        auto* box = vehicle->GetTransform().GetChild(0)->GetGameObject().GetComponent<eng::BoxCollider>();
        return box != nullptr && box->Size() == size;
    };
    if (mission == 1.0f && running) {
        DrivingMission1Car = vehicle != nullptr && vehicle->Name() == "Mission1Car";
        if (onFoot) {
            DrivingMission1Car = false;
        }
    }
    if (mission == 3.0f && running) {
        DrivingMission4Car = onFoot ? false : firstBoxIs(eng::Vector3(0.022f, 0.045f, 0.01f));
    }
    if (mission == 6.0f) {
        DrivingMission6Car = onFoot ? false : firstBoxIs(eng::Vector3(2.4f, 1.6f, 6.3f));
    }
    if (mission == 9.0f) {
        DrivingMission9Car = onFoot ? false : firstBoxIs(eng::Vector3(2.2f, 1.4f, 4.2f));
    }
}

void GUIControls::DriveCar() {
    eng::GameObject* car = CurrentPlayer.Get();
    if (car == nullptr || Player == nullptr) {
        return;
    }
    Player->SetActive(false);
    auto* controller = car->GetComponent<eng::VehicleController>();
    if (controller != nullptr) {
        controller->CountGroundedWheels = [] { return GUIControls::ExitCar; };
        controller->GroundedWheelCount = &GUIControls::TotalColliders;
        controller->SetEnabled(true);
    }
    Show(PlayerControls, false);
    Show(DrivingControls, true);
    Show(HelicopterControls, false);
    Player->GetTransform().SetParent(&car->GetTransform(), true);
    if (PlayerPos != nullptr) {
        PlayerPos->GetTransform().SetParent(&car->GetTransform(), true);
        PlayerPos->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    }
    PlayerOnly = false;
    VehicleControlling = true;
    PlayerControlling = false;
    if (auto* body = car->GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        // A traffic car that stood for the player, or a car left behind, keeps the drag that held it
        // still; driven, it rolls freely again.
        body->SetDrag(cDrivenDrag);
        body->SetAngularDrag(cDrivenAngularDrag);
    }
    if (auto* damage = car->GetComponent<CarScript>()) {
        damage->SetEnabled(false);
    }
    if (eng::Transform* engine = car->GetTransform().Find("CarEngineAudio")) {
        if (auto* source = engine->GetGameObject().GetComponent<eng::AudioSource>()) {
            source->SetEnabled(false);
            AudioPitch = source->Pitch();
        }
    }
    const bool traffic = car->Name() != "Cars" && !car->CompareTag("MissionCar");
    eng::Transform& parts = car->GetTransform();
    SetBoxEnabled(parts.Find("Wheel Colliders"), false);
    if (traffic) {
        SetBoxEnabled(parts.Find("PlayerCol"), false);
    }
    SetBoxEnabled(parts.Find("EnterArea"), false);
    if (!ChaseActive()) {
        SetCameras(false, true, false);
    }
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(false);
    }
    SetEnterExitButton(true);
    if (!car->CompareTag("MissionCar")) {
        if (car->Name() != "Cars") {
            if (auto* steer = car->GetComponent<SeekSteer>()) {
                steer->Drive = false;
                steer->SetEnabled(false);
            }
        }
        car->SetTag("PlayerCar");
        if (auto* box = car->GetComponentInChildren<eng::BoxCollider>(true)) {
            box->GetGameObject().SetTag("PlayerCar");
        }
    }
    if (auto* hint = car->GetComponent<EnterTextScript>()) {
        hint->SetEnabled(true);
    }
    for (eng::WheelCollider* wheel : car->GetComponentsInChildren<eng::WheelCollider>(true)) {
        wheel->SetEnabled(true);
        auto* marks = wheel->GetGameObject().GetComponent<eng::SkidMarkEmitter>();
        if (marks != nullptr && !marks->IsActiveAndEnabled()) {
            marks->SetEnabled(true);
        }
    }
    GetCar();
    SetEnterPosY = true;
    if (auto* body = Player->GetComponent<eng::Rigidbody>(); body != nullptr && body->UseGravity()) {
        if (auto* capsule = Player->GetComponent<eng::CapsuleCollider>()) {
            capsule->SetEnabled(false);
        }
        body->SetUseGravity(false);
    }
    SetBoxEnabled(EnterCarPos, false);
    StartRotationTimer = true;
    RotationTimer = 0.3f;
    if (auto* source = car->GetComponentInChildren<eng::AudioSource>(true)) {
        source->SetEnabled(true);
    }
}

void GUIControls::PlaceLeavingPlayer(float seatLift) {
    eng::Transform& player = Player->GetTransform();
    if (PlayerAnimator != nullptr) {
        PlayerAnimator->Rebind();
    }
    Player->SetActive(true);
    if (SetExitPlayerX) {
        // Something blocks the door: out over the seat.
        if (EnterTarget != nullptr) {
            player.SetPosition(EnterTarget->Position() + eng::Vector3(0.0f, seatLift, 0.0f));
            player.SetRotation(eng::Quaternion::Euler(0.0f, EnterTarget->LocalEulerAngles().y, 0.0f));
        }
    } else if (EnterCarPos != nullptr) {
        player.SetPosition(EnterCarPos->Position());
    }
    player.SetLocalEulerAngles(eng::Vector3(0.0f, player.LocalEulerAngles().y, 0.0f));
    if (auto* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr) {
        orbit->ResetCamera();
    }
}

void GUIControls::ExitCar1() {
    eng::GameObject* car = CurrentPlayer.Get();
    if (car == nullptr || Player == nullptr) {
        return;
    }
    if (auto* controller = car->GetComponent<eng::VehicleController>()) {
        controller->SetEnabled(false);
    }
    auto* damage = car->GetComponent<CarScript>();
    if (damage != nullptr) {
        damage->DroveCar = true;
    }
    Show(PlayerControls, true);
    Show(DrivingControls, false);
    eng::Transform& player = Player->GetTransform();
    player.SetParent(nullptr, true);
    if (PlayerPos != nullptr) {
        PlayerPos->GetTransform().SetParent(&player, true);
        PlayerPos->GetTransform().SetLocalPosition(eng::Vector3::Zero());
    }
    PlayerOnly = true;
    PlayerControlling = true;
    VehicleControlling = false;
    if (auto* body = car->GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetDrag(1.0f);
        body->SetAngularDrag(1.0f);
        body->SetInterpolation(eng::RigidbodyInterpolation::None);
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::Discrete);
    }
    auto* steer = car->GetComponent<SeekSteer>();
    if (steer != nullptr) {
        steer->MissionCar = false;
    }
    SetImageEnabled(JumpButtonNewX, true);
    if (damage != nullptr) {
        damage->SetEnabled(true);
    }
    auto* body = Player->GetComponent<eng::Rigidbody>();
    if (body != nullptr) {
        body->SetUseGravity(true);
    }
    if (auto* hint = car->GetComponent<EnterTextScript>()) {
        hint->SetEnabled(false);
    }
    if (SetExitPlayer) {
        PlaceLeavingPlayer(1.0f);
    }
    SetCameras(true, false, HelicopterCameraActive());
    if (eng::Transform* engine = car->GetTransform().Find("engineSound")) {
        CarAudio = engine->GetGameObject().GetComponent<eng::AudioSource>();
    }
    SetAudioPitch = true;
    Show(StickControls, true);
    if (auto* capsule = Player->GetComponent<eng::CapsuleCollider>()) {
        capsule->SetEnabled(true);
    }
    InEnterPos = RotateCarDoor = DidRotateCarDoor = SetEnterPosY = ExitCar = false;
    for (eng::ParticleSystem* particles : car->GetScene().FindObjectsOfType<eng::ParticleSystem>()) {
        if (particles->IsPlaying()) {
            particles->Stop();
        }
    }
    if (eng::Transform* skid = car->GetTransform().Find("skidSound")) {
        if (auto* source = skid->GetGameObject().GetComponent<eng::AudioSource>()) {
            source->SetVolume(0.0f);
        }
    }
    SetBoxEnabled(car->GetTransform().Find("EnterArea"), true);
    if (AimButton != nullptr) {
        AimButton->GetGameObject().SetActive(true);
    }
    for (eng::WheelCollider* wheel : car->GetComponentsInChildren<eng::WheelCollider>(true)) {
        if (auto* marks = wheel->GetGameObject().GetComponent<eng::SkidMarkEmitter>()) {
            marks->SetEnabled(false);
        }
        wheel->SetSteerAngle(0.0f);
        wheel->SetBrakeTorque(100.0f);
    }
    if (!car->CompareTag("MissionCar")) {
        car->SetTag("AICars");
        if (auto* box = car->GetComponentInChildren<eng::BoxCollider>(true)) {
            box->GetGameObject().SetTag("AICars");
        }
        if (car->Name() != "Cars") {
            if (steer != nullptr) {
                steer->Drive = false;
            }
            SetBoxEnabled(car->GetTransform().Find("PlayerCol"), true);
        }
    }
    SetBoxEnabled(EnterCarPos, true);
    GetCar();
    if (auto* source = car->GetComponentInChildren<eng::AudioSource>(true)) {
        source->SetEnabled(false);
    }
}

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
    CarSpawnScript::CameraDistance = 15.0f;
}

void GUIControls::ExitHelicopter() {
    eng::GameObject* helicopter = CurrentPlayer.Get();
    if (Player == nullptr) {
        return;
    }
    Player->SetActive(true);
    if (helicopter != nullptr) {
        if (auto* flight = helicopter->GetComponent<game::HelicopterControls>()) {
            flight->SetEnabled(false);
        }
    }
    SetCameras(true, ChaseActive(), false);
    if (PlayerCamera != nullptr) {
        if (auto* lens = PlayerCamera->GetComponent<eng::Camera>()) {
            lens->SetEnabled(true);
        }
    }
    Show(HelicopterControls, false);
    Show(PlayerControls, true);
    eng::Transform& player = Player->GetTransform();
    player.SetParent(nullptr, true);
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
    CarEnterExit::HelicopterAreaEntered = false;
    SetBoxEnabled(EnterCarPos, true);
    if (helicopter != nullptr) {
        if (auto* source = helicopter->GetComponent<eng::AudioSource>()) {
            source->SetEnabled(false);
        }
    }
    CarSpawnScript::CameraDistance = 8.0f;
}

void GUIControls::TakeOver() {
    if (EnterHelicopter) {
        FlyHelicopter();
    } else {
        DriveCar();
    }
}

void GUIControls::RunBoardingSteps() {
    const float dt = Time::DeltaTime();
    eng::Transform* player = Player != nullptr ? &Player->GetTransform() : nullptr;
    if (player == nullptr) {
        return;
    }
    if (StartAnimationTimer) {
        AnimationTimer += dt;
    }
    if (EnterPos != nullptr && !RotateCarDoor) {
        if (EnterPos == EnterCarPos1) {
            if (EnterCarPos1 != nullptr &&
                eng::Vector3::Distance(player->Position(), EnterCarPos1->Position()) < 0.7f) {
                EnterPos = EnterCarPos;
                if (eng::ThirdPersonUserControl* control = UserControl()) {
                    control->EnterPos = EnterCarPos;
                }
            }
        } else {
            const float roll = VehicleRoll();
            const float radius = (roll <= 5.0f || roll >= 300.0f) ? 0.15f : (roll <= 10.0f ? 0.2f : 0.3f);
            if (eng::Vector3::Distance(player->Position(), EnterPos->Position()) < radius &&
                VehicleSpeed() <= 0.3f) {
                GetColliderPosTimer -= dt;
                if (GetColliderPosTimer <= 0.0f) {
                    const float p = GetEnterColliderPosY();
                    GetColliderPosTimer = 0.5f;
                    if (p <= 0.4f) {
                        InEnterPos = true;
                        if (CanResetPlayer) {
                            Show(StickControls, false);
                            CanResetPlayer = false;
                        }
                        StartAnimationTimer = true;
                        if (eng::ThirdPersonUserControl* control = UserControl()) {
                            control->EnterCar = false;
                        }
                    }
                }
            }
        }
    }
    if (EnterPos != nullptr && !RotateCarDoor) {
        SteerRoundVehicle();
    }
    if (InEnterPos && !DidRotateCarDoor) {
        PlayerRotY = eng::Mathf::Lerp(player->LocalEulerAngles().y, EnterPosRotation, 5.0f * dt);
        player->SetLocalEulerAngles(eng::Vector3(0.0f, PlayerRotY, 0.0f));
        if (EnterPosRotation - 20.0f < PlayerRotY && PlayerRotY < EnterPosRotation + 20.0f &&
            !RotateCarDoor) {
            CarEnterExit::EnterCar = true;
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetBool("EnterCar", true);
            }
            RotateCarDoor = true;
        }
    }
    if (StartEnterCarTimer && VehicleSpeed() <= 0.3f) {
        EnterCarTimer -= dt;
        if (EnterCarTimer <= 0.0f) {
            if (EnterHelicopter) {
                FlyHelicopter();
                SetCameras(false, false, true);
            } else {
                DriveCar();
            }
            EnterCar = false;
            StartEnterCarTimer = false;
            EnterCarTimer = 5.0f;
        }
    }
    if (EnterCar && RotateCarDoor && AnimationTimer > 1.4f && CarDoor != nullptr &&
        CarDoorHandle != nullptr) {
        player->SetLocalEulerAngles(eng::Vector3(0.0f, player->LocalEulerAngles().y, 0.0f));
        if (!DidRotateCarDoor) {
            const float y = CarDoor->LocalEulerAngles().y;
            const float open = EnterHelicopter ? 70.0f : 40.0f;
            if (y < open) {
                CarDoorRotation =
                    eng::Mathf::LerpUnclamped(CarDoorRotation, EnterHelicopter ? 80.0f : 50.0f, 3.0f * dt);
                SetDoorYaw(CarDoorRotation);
                auto* capsule = Player->GetComponent<eng::CapsuleCollider>();
                auto* body = Player->GetComponent<eng::Rigidbody>();
                if (capsule != nullptr && capsule->Enabled()) {
                    capsule->SetEnabled(false);
                    if (body != nullptr) {
                        body->SetUseGravity(false);
                    }
                }
                if (CarDoorRotation > 20.0f) {
                    if (!EnterHelicopter && OrbitActive()) {
                        SetCameras(false, true, false);
                        SetEnterPosY = true;
                    } else if (EnterHelicopter && !HelicopterCameraActive()) {
                        SetCameras(false, false, true);
                        SetEnterPosY = true;
                    }
                }
            } else {
                CarEnterExit::EnterCar = false;
                DidRotateCarDoor = true;
                StartCarDoorTimer = true;
                CarDoorTimer = 1.5f;
                if (PlayerAnimator != nullptr) {
                    PlayerAnimator->SetBool("EnterCar", true);
                }
            }
        } else {
            if (CarDoorTimer <= 0.0f) {
                if (CarDoorRotation > 0.0f) {
                    CarDoorRotation = eng::Mathf::Lerp(CarDoorRotation, -0.5f, 10.0f * dt);
                    SetDoorYaw(CarDoorRotation);
                }
                if (CarDoorRotation <= 0.0f) {
                    SetDoorYaw(0.0f);
                    TakeOver();
                    EnterCar = false;
                }
            }
            if (EnterTarget != nullptr && AnimationTimer > 2.0f && EnterCar) {
                const eng::Vector3 local = player->LocalPosition();
                const eng::Vector3 seat = EnterTarget->LocalPosition();
                PlayerPosX = eng::Mathf::Lerp(local.x, seat.x, 2.0f * dt);
                PlayerPosY = eng::Mathf::Lerp(local.y, seat.y, 2.0f * dt);
                PlayerPosZ = eng::Mathf::Lerp(local.z, seat.z, 2.0f * dt);
                player->SetLocalPosition(eng::Vector3(PlayerPosX, PlayerPosY, PlayerPosZ));
                if (PlayerRotY > EnterTarget->LocalEulerAngles().y - 360.0f) {
                    PlayerRotY -= 30.0f * dt;
                }
                player->SetLocalEulerAngles(eng::Vector3(0.0f, PlayerRotY, 0.0f));
                CarEnterMultiplier = eng::Mathf::Lerp(CarEnterMultiplier, 2.0f, 3.0f * dt);
                if (PlayerAnimator != nullptr) {
                    PlayerAnimator->SetFloat("CarEnterMultiplier", CarEnterMultiplier);
                }
            }
        }
    }
}

void GUIControls::RunLeavingSteps() {
    const float dt = Time::DeltaTime();
    if (Player == nullptr) {
        return;
    }
    eng::Transform& player = Player->GetTransform();
    const auto leave = [this] {
        if (EnterHelicopter) {
            ExitHelicopter();
        } else {
            ExitCar1();
        }
    };
    if (ExitCarTimer <= 0.5f && VehicleSpeed() <= 0.3f) {
        if (TotalColliders <= 2 && !EnterHelicopter) {
            SetExitPlayer = true;
            ExitCar1();
            ExitCar = false;
        }
        if (ExitCar && GetEnterColliderPosX() < 0.4f) {
            SetExitPlayer = true;
            SetExitPlayerX = true;
            leave();
            ExitCar = false;
        }
    }
    if (!ExitCar) {
        return;
    }
    if (!SetExitVelocity && TotalColliders >= 3 && !SetExitPlayerX) {
        ExitVelocityTimer += dt;
        if (VehicleSpeed() <= 0.3f && ExitVelocityTimer < 3.0f && ExitPos != nullptr) {
            player.SetPosition(ExitPos->Position() - eng::Vector3(0.0f, 0.2f, 0.0f));
            player.SetRotation(ExitPos->Rotation());
            const float seatYaw = EnterTarget != nullptr ? EnterTarget->LocalEulerAngles().y : 0.0f;
            player.SetLocalEulerAngles(eng::Vector3(0.0f, seatYaw - 5.0f, 0.0f));
            PlayerPosY = ExitPos->Position().y - 0.2f;
            Player->SetActive(true);
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetBool("EnterCar", false);
                PlayerAnimator->Play("ExitCar");
            }
            player.SetParent(nullptr, true);
            ExitCarTimer = 0.0f;
            DidRotateCarDoor = false;
            SetEnterPosY = false;
            SetExitVelocity = true;
            CarDoorRotation = 0.0f;
            StartCarDoorTimer = false;
        }
        const float p = GetEnterColliderPosY();
        if (ExitVelocityTimer >= 3.0f || (EnterHelicopter && p > 0.5f)) {
            SetExitPlayer = true;
            leave();
            ExitCar = false;
        }
        if (!SetExitVelocity) {
            return;
        }
    }
    if (!SetExitVelocity) {
        return;
    }
    ExitCarTimer += dt;
    CarExitMultiplier = eng::Mathf::Lerp(CarExitMultiplier, 2.0f, dt);
    if (PlayerAnimator != nullptr) {
        PlayerAnimator->SetFloat("CarExitMultiplier", CarExitMultiplier);
    }
    if (ExitCarTimer > 0.5f && CarDoor != nullptr) {
        if (!DidRotateCarDoor) {
            if (CarDoor->LocalEulerAngles().y < 60.0f) {
                CarDoorRotation = eng::Mathf::LerpUnclamped(CarDoorRotation, 70.0f, 5.0f * dt);
                SetDoorYaw(CarDoorRotation);
            } else {
                DidRotateCarDoor = true;
                StartCarDoorTimer = true;
                CarDoorTimer = 1.1f;
            }
        } else {
            if (CarDoorTimer <= 0.0f) {
                if (CarDoorRotation > 0.0f) {
                    CarDoorRotation = eng::Mathf::Lerp(CarDoorRotation, -10.0f, 10.0f * dt);
                    SetDoorYaw(CarDoorRotation);
                    if (CarDoorRotation > 10.0f && !OrbitActive()) {
                        if (auto* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>()
                                                                  : nullptr) {
                            orbit->ResetCamera();
                        }
                        SetCameras(true, false, HelicopterCameraActive());
                    }
                }
                if (CarDoorRotation <= 0.0f) {
                    SetExitPlayer = false;
                    leave();
                    if (PlayerAnimator != nullptr) {
                        PlayerAnimator->SetBool("ExitCar", true);
                        player.SetPosition(PlayerAnimator->RootPosition());
                        player.SetRotation(eng::Quaternion::Euler(
                            0.0f, PlayerAnimator->RootRotation().EulerAngles().y, 0.0f));
                    }
                    if (eng::ThirdPersonUserControl* control = UserControl()) {
                        control->EnterCar = false;
                    }
                    SetDoorYaw(0.0f);
                    CarEnterExit::EnterCar = false;
                    ExitCar = false;
                }
            }
            if (ExitCarTimer > 1.7f) {
                CarEnterExit::EnterCar = CarDoorRotation > 40.0f;
            }
        }
    }
    if (ExitCarTimer > 0.5f && ExitCarTimer < 1.1f && ExitPos != nullptr) {
        PlayerPosY = eng::Mathf::Lerp(PlayerPosY, ExitPos->Position().y + 0.03f, 2.0f * dt);
        eng::Vector3 local = player.LocalPosition();
        local.y = PlayerPosY;
        player.SetLocalPosition(local);
    }
    auto* capsule = Player->GetComponent<eng::CapsuleCollider>();
    const float roll = VehicleRoll();
    if (ExitCarTimer > 1.6f && capsule != nullptr && !capsule->Enabled() && roll > 5.0f && roll < 355.0f) {
        capsule->SetEnabled(true);
    }
}

void GUIControls::OnSwitchCarClick() {
    GUIControls* self = this;
    eng::GameObject* vehicle = CurrentPlayer.Get();
    auto* damage = vehicle != nullptr ? vehicle->GetComponentInParent<CarScript>(true) : nullptr;
    const bool exploded = damage != nullptr && damage->DidExplode;
    if (vehicle != nullptr && !EnterCar && !ExitCar && !CarEnterExit::HelicopterAreaEntered && !exploded &&
        !FlyingHelicopter) {
        if (PlayerControlling && PlayerOnly && !GamePaused) {
            self->StartBoarding(false);
        } else if (VehicleControlling && !PlayerOnly && !GamePaused && !ExitCar) {
            if (auto* controller = vehicle->GetComponent<eng::VehicleController>()) {
                controller->ExitCar = true;
            }
            CameraOrbit::ResetCameraVelocity = 1.0f;
            TotalColliders = 4;
            ExitCar = true;
        }
    } else if (CarEnterExit::HelicopterAreaEntered && !EnterCar && !ExitCar &&
               CompleteMissions::CurrentMission > CarEnterExit::cHelicopterMission) {
        if (!FlyingHelicopter) {
            CurrentPlayer = eng::GameObject::Find("Helicopter");
            self->StartBoarding(true);
        } else {
            TotalColliders = 4;
            EnterHelicopter = true;
            CameraOrbit::ResetCameraVelocity = 3.0f;
            ExitCar = true;
        }
    }
    Click();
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
    registry.Shared("GUIControls.StartScreenShown", StartScreenShown);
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
    registry.Field("GUIControls", "EnterHelicopter", &GUIControls::EnterHelicopter);
    registry.Field("GUIControls", "StartEnterCarTimer", &GUIControls::StartEnterCarTimer);
    registry.Field("GUIControls", "StartAnimationTimer", &GUIControls::StartAnimationTimer);
    registry.Field("GUIControls", "StartRotationTimer", &GUIControls::StartRotationTimer);
    registry.Field("GUIControls", "RotateCarDoor", &GUIControls::RotateCarDoor);
    registry.Field("GUIControls", "DidRotateCarDoor", &GUIControls::DidRotateCarDoor);
    registry.Field("GUIControls", "InEnterPos", &GUIControls::InEnterPos);
    registry.Field("GUIControls", "StartCarDoorTimer", &GUIControls::StartCarDoorTimer);
    registry.Field("GUIControls", "SetExitVelocity", &GUIControls::SetExitVelocity);
    registry.Field("GUIControls", "SetExitPlayer", &GUIControls::SetExitPlayer);
    registry.Field("GUIControls", "SetExitPlayerX", &GUIControls::SetExitPlayerX);
    registry.Field("GUIControls", "EnterCarTimer", &GUIControls::EnterCarTimer);
    registry.Field("GUIControls", "AnimationTimer", &GUIControls::AnimationTimer);
    registry.Field("GUIControls", "GetColliderPosTimer", &GUIControls::GetColliderPosTimer);
    registry.Field("GUIControls", "RotationTimer", &GUIControls::RotationTimer);
    registry.Field("GUIControls", "EnterPosRotation", &GUIControls::EnterPosRotation);
    registry.Field("GUIControls", "CarDoorRotation", &GUIControls::CarDoorRotation);
    registry.Field("GUIControls", "CarDoorTimer", &GUIControls::CarDoorTimer);
    registry.Field("GUIControls", "PlayerPosX", &GUIControls::PlayerPosX);
    registry.Field("GUIControls", "PlayerPosY", &GUIControls::PlayerPosY);
    registry.Field("GUIControls", "PlayerPosZ", &GUIControls::PlayerPosZ);
    registry.Field("GUIControls", "PlayerRotY", &GUIControls::PlayerRotY);
    registry.Field("GUIControls", "CarEnterMultiplier", &GUIControls::CarEnterMultiplier);
    registry.Field("GUIControls", "ExitCarTimer", &GUIControls::ExitCarTimer);
    registry.Field("GUIControls", "ExitVelocityTimer", &GUIControls::ExitVelocityTimer);
    registry.Field("GUIControls", "CarExitMultiplier", &GUIControls::CarExitMultiplier);
    registry.Field("GUIControls", "EnterPos", &GUIControls::EnterPos);
    registry.Field("GUIControls", "EnterCarPos", &GUIControls::EnterCarPos);
    registry.Field("GUIControls", "EnterCarPos1", &GUIControls::EnterCarPos1);
    registry.Field("GUIControls", "EnterTarget", &GUIControls::EnterTarget);
    registry.Field("GUIControls", "ExitPos", &GUIControls::ExitPos);
    registry.Field("GUIControls", "CarDoor", &GUIControls::CarDoor);
    registry.Field("GUIControls", "CarDoorHandle", &GUIControls::CarDoorHandle);
    registry.Field("GUIControls", "Player", &GUIControls::Player);
    registry.Field("GUIControls", "PlayerCamera", &GUIControls::PlayerCamera);
}

} // namespace game
