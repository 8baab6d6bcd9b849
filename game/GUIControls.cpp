// GUIControls: start-up, the frame loop and its steps, the developer keys and the performance probe.
#include "game/GUIControls.h"

#include "cameras/CameraOrbit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/kits/VehicleController.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flags/CameraControls.h"
#include "flags/CameraOrbit.h"
#include "flags/CarSpawnScript.h"
#include "flags/ControlScript.h"
#include "flags/GunIK.h"
#include "game/GUIControlsParts.h"
#include "traffic/SeekSteer.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

using eng::Store;
using eng::Time;
using gui_parts::ChildOf;
using gui_parts::SetImageEnabled;
using gui_parts::Show;

namespace {

/// The quality level a store with none starts at (1: Medium).
constexpr int cFirstQuality = 1;

// Looks the child up by name; a null parent, a missing child or a child without a button all give
// null, which Listen accepts.
eng::Button* ButtonOfChild(eng::GameObject* parent, const std::string& name) {
    if (parent == nullptr) {
        return nullptr;
    }
    eng::Transform* child = parent->GetTransform().Find(name);
    return child != nullptr ? child->GetGameObject().GetComponent<eng::Button>() : nullptr;
}

// Looks the child up by its place among its siblings, so reordering them in the scene changes
// which button is found.
eng::Button* ButtonOfChild(eng::GameObject* parent, int index) {
    eng::GameObject* child = ChildOf(parent, index);
    return child != nullptr ? child->GetComponent<eng::Button>() : nullptr;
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
    // Each object is switched on itself, since activating a parent does not activate a child that
    // was switched off on its own.
    object.SetActive(true);
    eng::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        ActivateHierarchy(transform.GetChild(i)->GetGameObject());
    }
}

// Ignores a null button, so AttachListeners can pass each field without checking whether the scene
// has it.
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

// Adds handlers without removing earlier ones, so it must run once per object; Start does that.
// The handlers hold a bare `this` and must not be called after this component is gone. The slider
// handlers are already attached when Start gives the sliders their stored values.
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
        // These two fields are overwritten with what is found under StartScreen, so the child
        // names "Play" and "PrivacyPolicy" must stay as they are.
        PlayButton = ButtonOfChild(StartScreen, "Play");
        PrivacyPolicy = ButtonOfChild(StartScreen, "PrivacyPolicy");
        Listen(PlayButton, [this] { OnPlayButtonClick(); });
        Listen(PrivacyPolicy, [this] { OnPrivacyPolicyClick(); });
    }
    if (OpenPrivacyPolicy != nullptr) {
        // Yes and No are found by position, children 1 and 2: inserting a child before them would
        // wire the wrong objects.
        PrivacyPolicyYes = ButtonOfChild(OpenPrivacyPolicy, 1);
        PrivacyPolicyNo = ButtonOfChild(OpenPrivacyPolicy, 2);
        Listen(PrivacyPolicyYes, [this] { OnPrivacyPolicyYesClick(); });
        Listen(PrivacyPolicyNo, [this] { OnPrivacyPolicyNoClick(); });
    }
}

// Resets the play state, then fills in the settings the store lacks and applies them, and last
// lays out the HUD and the start screen. Each default must be written before the line that reads
// it back, as the sliders and shared flags below take their values from the store.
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
        // Lets this object's source, which plays the clicks, be heard while the audio listener is
        // paused.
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

    // With no level chosen yet (the first-run check did not run), start at Medium: shadows that read on
    // the ground at a cost a modest desktop or a mid-range phone carries at 60 frames a second.
    if (!store.HasKey("GraphicsQuality")) {
        store.SetInt("GraphicsQuality", cFirstQuality);
    }
    SetQuality(store.GetInt("GraphicsQuality"));
    // Drift display is off at quality level 0 and on at the other levels.
    eng::VehicleController::ShowDrift = store.GetInt("GraphicsQuality") != 0;

    eng::GameObject* mapCamera = eng::GameObject::Find("Camera1");
    CameraTexture = mapCamera != nullptr ? mapCamera->GetComponent<eng::Camera>() : nullptr;
    GraphicsClicked();
    VSyncClicked();

    const int height = eng::Screen::Height();
    // Zero stands for "not set yet" here and for the two car settings below, so a zero written to
    // the store is replaced by the default at the next start.
    if (store.GetFloat("CameraVelocity") == 0.0f) {
        const float velocity = DefaultCameraVelocity(height);
        store.SetFloat("CameraVelocity", velocity);
        flags::CameraControls::CameraVelocity = velocity;
    }
    if (CameraSlider != nullptr) {
        CameraSlider->SetValue(store.GetFloat("CameraVelocity"));
    }
    flags::CameraControls::CameraVelocity = store.GetFloat("CameraVelocity");

    if (store.GetInt("TotalCars") == 0) {
        store.SetInt("TotalCars", 5);
    }
    if (store.GetFloat("SpawnTimer") == 0.0f) {
        store.SetFloat("SpawnTimer", 1.1f);
    }
    if (CarsSlider != nullptr) {
        // The slider runs against the timer: a shorter wait between spawns puts it further along.
        // The default of 1.1 seconds sets it to 1.7. Code that turns the slider back into a timer
        // has to use the same 2.8.
        CarsSlider->SetValue(2.8f - store.GetFloat("SpawnTimer"));
    }
    flags::CarSpawnScript::TotalCarsInt = store.GetInt("TotalCars");

    LoadingTimer = 0.1f;
    ApplyTallScreenLayout();
    if (CameraTexture != nullptr) {
        ActivateHierarchy(CameraTexture->GetGameObject());
    }
    SetUpStartScreen();
    PlayerAnimator = Player != nullptr ? Player->GetComponent<eng::Animator>() : nullptr;
}

// Moves three buttons and the coin text on screens that are tall for their width. 1280x720
// (0.5625) and 1280x800 (0.625) keep the scene's layout, while 1024x768 (0.75) gets these
// positions. Both sides are cast to float first, as a whole-number division would give 0 for each
// of them.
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

// Chooses between the start screen and going straight to play. For the start screen it swaps this
// object's child 0 for child 1, switches off the player camera's first child and parks the camera
// at a fixed view; the countdown in Update then freezes the scene.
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
        // Update counts StartScreenTimer1 down only while this is false, so setting it true here
        // would keep the scene from freezing.
        flags::CameraOrbit::SetPos = false;
        StartScreenTimer = 0.5f;
        // The countdown below uses scaled time, so it would never end at a time scale of 0.
        Time::SetTimeScale(1.0f);
        StartTimer1 = true;
        StartScreenTimer1 = 1.0f;
    } else {
        flags::CameraOrbit::SetPos = true;
        Show(cameraChild, true);
        Show(StartScreen, false);
    }
}

// Runs each frame while SetPerformance is set: about five seconds of measuring, silent and at
// normal speed, followed by one frame that returns to the game and stores that the probe is done.
void GUIControls::RunPerformanceProbe() {
    // Put back each frame, because the probe's own timer and 1 / dt use scaled time: at scale 0 it
    // would stall, at any other scale the frame rate would come out wrong.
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
            // Five seconds times 20 fills the slider to 100.
            PerformanceSlider->SetValue(PerformanceTimer * 20.0f);
        }
        FPSPerformanceTimer -= dt;
        if (FPSPerformanceTimer <= 0.0f) {
            // Samples a single frame about every 0.4 seconds; a zero dt gives 0, which the average
            // below leaves out.
            FPSPerformance = dt > 0.0f ? 1.0f / dt : 0.0f;
            if (AFPSPerformance == 0.0f) {
                AFPSPerformance = FPSPerformance;
            }
            if (FPSPerformance > 0.0f && FPSPerformance < 100.0f) {
                // Each new sample weighs as much as all earlier ones together: an average of 60
                // followed by a sample of 40 gives 50, and another 40 gives 45. Samples of 100 or
                // more do not enter here, though the first one may still seed the average.
                AFPSPerformance = (FPSPerformance + AFPSPerformance) / 2.0f;
            }
            FPSPerformanceTimer = 0.4f;
        }
        // Puts the measurement on level 1. This stops after the first second, so it cannot undo
        // the drop to level 0 that may follow from the third second on.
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

// Developer shortcuts: B hands cars to the keyboard, F empties the store, G steps the time scale,
// Q and E change the coins. B, F and G act once per press, whereas Q and E act on every frame they
// are held.
void GUIControls::ApplyDeveloperKeys() {
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetDevKeyDown(KeyCode::B)) {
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
    if (Input::GetDevKeyDown(KeyCode::F)) {
        // Empties the store but not what has been read from it: TotalCoins and the other values in
        // memory stay as they are.
        Store::Instance().DeleteAll();
    }
    if (Input::GetDevKeyDown(KeyCode::G)) {
        const float scale = Time::TimeScale();
        // Cycles 1, 3, 0.5 and back to 1. Any other scale is left alone, so the key does not set a
        // game paused at 0 moving. The exact comparisons hold because these three values have
        // exact float forms.
        if (scale == 0.5f) {
            Time::SetTimeScale(1.0f);
        } else if (scale == 1.0f) {
            Time::SetTimeScale(3.0f);
        } else if (scale == 3.0f) {
            Time::SetTimeScale(0.5f);
        }
    }
    if (Input::GetDevKey(KeyCode::Q)) {
        TotalCoins = eng::Mathf::SaturatingAdd(TotalCoins, 10000);
    }
    if (Input::GetDevKey(KeyCode::E)) {
        TotalCoins = eng::Mathf::SaturatingAdd(TotalCoins, -10000);
    }
}

// Enters or leaves the aiming stance: hides or shows the stick and the jump image, shifts the
// camera offset and asks for aiming to change. Update calls it when SetWeaponTarget or
// ResetWeaponTarget is raised, and it lowers the flag it answers so that it runs once per request.
void GUIControls::SetRangeStance(bool on) {
    Show(StickControls, !on);
    CameraOrbit* orbit = PlayerCamera != nullptr ? PlayerCamera->GetComponent<CameraOrbit>() : nullptr;
    if (on) {
        // SetAim is raised only when IsAiming differs from the stance wanted, so a stance already
        // reached asks for no change.
        if (!flags::GunIK::IsAiming) {
            flags::GunIK::SetAim = true;
        }
        // The stick has just been hidden, so its last direction is cleared rather than left in
        // force.
        flags::ControlScript::Input = eng::Vector3::Zero();
    } else {
        if (flags::GunIK::IsAiming) {
            flags::GunIK::SetAim = true;
        }
        flags::ControlScript::ResetControls = true;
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

// Called each frame while ShowStuntsText is set. The first call shows the amount and pays it,
// later calls only count down, and the last one hides the text and rearms everything for the next
// stunt.
void GUIControls::ShowStuntReward() {
    StuntTextTimer -= Time::DeltaTime();
    if (StuntsText != nullptr && !StuntsText->Enabled()) {
        StuntsText->SetEnabled(true);
        StuntsText->SetText("+$" + std::to_string(StuntReward));
    }
    // DidAddReward keeps the payment to one for the whole time the text shows; without it the
    // reward would be added on every frame.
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

// Carries out what handlers and other scripts asked for through flags, along with the timers that
// follow. Most blocks lower their own flag when done, so a request lasts until its work is
// finished. The order matters where blocks share state, as with ResetPlayer before ExitCar.
void GUIControls::Update() {
    // The player cannot see the game (page hidden, picture lost): it waits for them in the pause menu.
    if (eng::Lifecycle::TakePauseRequest() && !GamePaused && PauseButtonNewX != nullptr &&
        PauseButtonNewX->GetGameObject().ActiveInHierarchy()) {
        OnPauseButtonClick();
    }
    if (StartTimer) {
        // Counts real time, so it also runs down while the time scale is 0 on the frozen start
        // screen. The return to the game waits for a running probe.
        StartScreenTimer -= Time::UnscaledDeltaTime();
        if (StartScreenTimer <= 0.0f && !SetPerformance) {
            ReturnToGameView();
        }
    }
    // Lets the scene run for one second of game time behind the start screen and then freezes it.
    // A running probe holds this back, since it needs time to move.
    if (StartTimer1 && !SetPerformance && !flags::CameraOrbit::SetPos) {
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
    // Eases the pitch down by 0.5 a second, so 1.5 reaches 1.0 in about one second. Once it is at
    // or below the target it is set to it exactly, which also means that a rise happens in one
    // step.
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
    // ActiveSelf keeps this to the frame the window opens. ShowWatchVideo is not lowered here:
    // hiding the window while it is still set would open it again and stop time at the next
    // Update.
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
        // While aiming on foot, the movement input also drives the animator's forward and turn
        // values.
        if (flags::GunIK::IsAiming) {
            InputH = flags::ControlScript::Input.x;
            InputV = flags::ControlScript::Input.y;
            if (PlayerAnimator != nullptr) {
                PlayerAnimator->SetFloat("GoForward", InputV);
                PlayerAnimator->SetFloat("Turnx", InputH);
            }
        }
    } else if (JumpButtonNewX != nullptr) {
        auto* image = JumpButtonNewX->GetComponent<eng::RawImage>();
        // The jump image doubles as a marker that the player has just stopped being on foot.
        // Switching it off makes the zeroing below happen once and not on every frame in a
        // vehicle.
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
        // Once the time has run out the player is turned to match its parent, as the angles set
        // are local ones.
        if (RotationTimer < 0.0f) {
            if (Player != nullptr) {
                Player->GetTransform().SetLocalEulerAngles(eng::Vector3::Zero());
            }
            StartRotationTimer = false;
        }
    }
    // Ends by lowering StartCarDoorTimer and does nothing else here; the flag itself tells whether
    // the door time is still running.
    if (StartCarDoorTimer) {
        CarDoorTimer -= Time::DeltaTime();
        if (CarDoorTimer <= 0.0f) {
            StartCarDoorTimer = false;
        }
    }
    if (ResetPlayer) {
        if (Player != nullptr) {
            // Detaches the player from its parent but keeps its place in the world.
            Player->GetTransform().SetParent(nullptr, true);
        }
        FlyingHelicopter = false;
        EnterHelicopter = false;
        eng::GameObject* vehicle = CurrentPlayer.Get();
        // An ordinary traffic vehicle has its own EnterCar flag lowered, which is separate from
        // this class's EnterCar. Mission cars and an object named "Cars" are passed over, and
        // CurrentPlayer may be empty.
        if (vehicle != nullptr && vehicle->Name() != "Cars" && !vehicle->CompareTag("MissionCar")) {
            if (auto* traffic = vehicle->GetComponent<SeekSteer>()) {
                traffic->EnterCar = false;
            }
        }
        ResetPlayer = false;
    }
    // Comes after the ResetPlayer block, so when both are raised in one frame the player is
    // already detached as the leaving steps run.
    if (ExitCar) {
        RunLeavingSteps();
    }
}

} // namespace game
