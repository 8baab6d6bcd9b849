// The game's main controller: the player's mode, the HUD, settings, pause and start screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flags/GUIControls.h"

#include <array>
#include <memory>

namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Button;
class GameObject;
class RawImage;
class Slider;
class Text;
class Texture;
class ThirdPersonUserControl;
class Transform;
} // namespace eng

namespace game {

/// One component on the object that carries the HUD (child 0: the in-game HUD, child 1: the start
/// screen). Owns the player's mode flags, attaches every button's listener and runs the HUD's timed steps.
class GUIControls : public eng::Component, public flags::GUIControls {
public:
    // Set in the scene.
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::GameObject> PlayerPos;
    eng::Ref<eng::GameObject> PlayerCamera;
    eng::Ref<eng::GameObject> PlayerControls;
    eng::Ref<eng::GameObject> HelicopterControls;
    eng::Ref<eng::GameObject> CameraGUI;
    eng::Ref<eng::GameObject> StickControls;
    eng::Ref<eng::GameObject> DrivingControls;
    eng::Ref<eng::GameObject> WeaponButtons;
    eng::Ref<eng::GameObject> WeaponBox;
    eng::Ref<eng::GameObject> WatchVideo;
    eng::Ref<eng::GameObject> PauseMenu;
    eng::Ref<eng::GameObject> Graphics;
    eng::Ref<eng::GameObject> StartScreen;
    eng::Ref<eng::GameObject> OpenPrivacyPolicy;
    eng::Ref<eng::Button> PauseButtonNewX;
    eng::Ref<eng::Button> ChangeCamNewX;
    eng::Ref<eng::Button> JumpButtonNewX;
    eng::Ref<eng::Button> SwitchCarNewX;
    eng::Ref<eng::Button> AimButton;
    eng::Ref<eng::Button> WeaponButton;
    eng::Ref<eng::Button> PauseResume;
    eng::Ref<eng::Button> PauseGraphics;
    eng::Ref<eng::Button> PauseRestart;
    eng::Ref<eng::Button> PauseMainMenu;
    eng::Ref<eng::Button> Graphics1;
    eng::Ref<eng::Button> Graphics2;
    eng::Ref<eng::Button> Graphics3;
    eng::Ref<eng::Button> GraphicsX;
    eng::Ref<eng::Button> VSync0;
    eng::Ref<eng::Button> VSync1;
    eng::Ref<eng::Button> VSync2;
    /// The settings panel's "Reset progress" button, its confirmation dialog and the dialog's two buttons.
    eng::Ref<eng::Button> ResetProgress;
    eng::Ref<eng::GameObject> ResetDialog;
    eng::Ref<eng::Button> ResetYes;
    eng::Ref<eng::Button> ResetNo;
    eng::Ref<eng::Button> WatchVideoYes;
    eng::Ref<eng::Button> WatchVideoNo;
    eng::Ref<eng::Slider> CameraSlider;
    eng::Ref<eng::Slider> CarsSlider;
    eng::Ref<eng::Slider> PerformanceSlider;
    eng::Ref<eng::Text> CoinsText;
    eng::Ref<eng::Text> StuntsText;
    eng::Ref<eng::Text> AdsText;
    eng::Ref<eng::RawImage> AimTexture;
    /// Faces of the selected and of an unselected choice in the settings panel.
    std::shared_ptr<eng::Texture> Button1;
    std::shared_ptr<eng::Texture> Button2;
    std::shared_ptr<eng::AudioClip> ClickSound;
    bool EnableStartscreen = false;
    int GetPerformance = 0;

    // Found at start-up.
    /// The map camera (on the object named "Camera1").
    eng::Ref<eng::Camera> CameraTexture;
    eng::Ref<eng::Animator> PlayerAnimator;
    eng::Ref<eng::Button> PlayButton;
    eng::Ref<eng::Button> PrivacyPolicy;
    eng::Ref<eng::Button> PrivacyPolicyYes;
    eng::Ref<eng::Button> PrivacyPolicyNo;

    // Settings and HUD state.
    bool SetGraphics = false;
    int GraphicsInt = 0;
    float LoadingTimer = 0.0f;
    bool ShowNoAdsText = false;
    float NoAdsTextTimer = 0.0f;
    bool DidAddReward = false;
    float StuntTextTimer = 0.0f;
    float InputH = 0.0f;
    float InputV = 0.0f;
    eng::Ref<eng::AudioSource> CarAudio;
    bool SetAudioPitch = false;
    float AudioPitch = 0.0f;

    // Start screen and the first-run performance probe.
    std::array<float, 3> CamPos{};
    bool StartTimer = false;
    float StartScreenTimer = 0.0f;
    bool StartTimer1 = false;
    float StartScreenTimer1 = 0.0f;
    bool SetPerformance = false;
    float PerformanceTimer = 0.0f;
    float FPSPerformance = 0.0f;
    float AFPSPerformance = 0.0f;
    float FPSPerformanceTimer = 0.0f;

    // Boarding and leaving vehicles.
    eng::Ref<eng::Transform> EnterCarPos;
    eng::Ref<eng::Transform> EnterCarPos1;
    eng::Ref<eng::Transform> EnterPos;
    eng::Ref<eng::Transform> EnterTarget;
    eng::Ref<eng::Transform> ExitPos;
    eng::Ref<eng::Transform> CarDoor;
    eng::Ref<eng::Transform> CarDoorHandle;
    bool EnterHelicopter = false;
    bool StartEnterCarTimer = false;
    bool StartAnimationTimer = false;
    bool StartRotationTimer = false;
    bool RotateCarDoor = false;
    bool DidRotateCarDoor = false;
    bool InEnterPos = false;
    bool StartCarDoorTimer = false;
    bool SetExitVelocity = false;
    bool SetExitPlayer = false;
    bool SetExitPlayerX = false;
    float EnterCarTimer = 0.0f;
    float AnimationTimer = 0.0f;
    float GetColliderPosTimer = 0.0f;
    float RotationTimer = 0.0f;
    float EnterPosRotation = 0.0f;
    float CarDoorRotation = 0.0f;
    float CarDoorTimer = 0.0f;
    float PlayerPosX = 0.0f;
    float PlayerPosY = 0.0f;
    float PlayerPosZ = 0.0f;
    float PlayerRotY = 0.0f;
    float CarEnterMultiplier = 0.0f;
    float ExitCarTimer = 0.0f;
    float ExitVelocityTimer = 0.0f;
    float CarExitMultiplier = 0.0f;

    /// The privacy-policy page opened from the start screen.
    static inline const char* PrivacyPolicyUrl = "https://harbourcity.example/privacy";

    void Start() override;
    void Update() override;

    /// Shows which quality level is stored and sets the map camera's render mode.
    void GraphicsClicked();
    /// Applies the stored vertical-sync count and shows it.
    void VSyncClicked();
    void OnGraphics1Click();
    void OnGraphics2Click();
    void OnGraphics3Click();
    void OnGraphicsXClick();
    /// Asks to confirm erasing the progress.
    void OnResetProgressClick();
    /// Erases money, missions, buildings, cars and weapons (the settings stay) and starts the city afresh.
    void OnResetYesClick();
    /// Closes the confirmation, keeping everything.
    void OnResetNoClick();
    void OnVSync0Click();
    void OnVSync1Click();
    void OnVSync2Click();
    void OnSliderClick();
    void OnCarsSliderClick();

    /// Hands `CurrentPlayer` to the player as a car.
    void DriveCar();
    /// Gives the car back and frees the player.
    void ExitCar1();
    /// Hands the helicopter to the player, and frees the player from it.
    void FlyHelicopter();
    void ExitHelicopter();
    /// The downward and the sideways door probes: hit distance, or 1.
    float GetEnterColliderPosY();
    float GetEnterColliderPosX();
    /// Clears the boarding and leaving state before a boarding.
    void ResetEnterCar();
    /// Recomputes the four mission-car flags.
    void GetCar();
    /// Starts boarding `CurrentPlayer` (a car) or the helicopter.
    void StartBoarding(bool helicopter);

    void OnSwitchCarClick();
    void OnChangeCamClick();
    void OnJumpButtonClick();
    void OnAimButtonClick();
    void OnWeaponButtonClick();
    void OnPauseButtonClick();
    void OnPauseResumeClick();
    void OnPauseGraphicsClick();
    void OnPauseRestartClick();
    void OnPauseMainMenuClick();
    void OnWatchVideoYesClick();
    void OnWatchVideoNoClick();
    void OnPlayButtonClick();
    void OnPrivacyPolicyClick();
    void OnPrivacyPolicyYesClick();
    void OnPrivacyPolicyNoClick();

    /// Shows or hides the enter/exit button (by its raw image).
    void SetEnterExitButton(bool ShowButton);

    /// The camera drag speed a screen of this height gets by default, clamped to [0.7, 3].
    static float DefaultCameraVelocity(int screenHeight);

    static void Register();

private:
    void Click();
    void AttachListeners();
    void ApplyTallScreenLayout();
    void SetUpStartScreen();
    void ReturnToGameView();
    void RunPerformanceProbe();
    void ApplyPendingQuality();
    void ShowStuntReward();
    void ApplyDeveloperKeys();
    void SetRangeStance(bool on);
    void SetQuality(int level);
    /// The map camera's render mode: on demand (1) or every frame (0).
    void SetMapRenderMode(int mode);
    void RunBoardingSteps();
    /// Unpauses the game and its sound, ends any mission in progress and loads the city anew.
    void ReloadCity();
    /// Points the user control at the next corner of the vehicle's plan while the straight walk to
    /// `EnterPos` would pass through its bodywork, and at `EnterPos` once it is clear.
    void SteerRoundVehicle();
    /// Whether the walk to the door still passes the far-side point `EnterCarPos1`: the player stands by
    /// it, or the shortest way round the body to `EnterCarPos` goes by it anyway.
    bool FarSideOnTheWay() const;
    /// Puts the player down beside the vehicle (or over the seat, raised by `seatLift`, when the door is
    /// blocked) and turns the orbit camera back to it: for the leaves that skip the door sequence.
    void PlaceLeavingPlayer(float seatLift);
    void RunLeavingSteps();
    void TakeOver();
    /// The player's cameras: orbit, car chase and helicopter chase.
    void SetCameras(bool orbit, bool chase, bool helicopter);
    bool OrbitActive() const;
    bool ChaseActive() const;
    bool HelicopterCameraActive() const;
    float VehicleSpeed() const;
    float VehicleRoll() const;
    void SetDoorYaw(float yaw);
    /// The player's third-person user control.
    eng::ThirdPersonUserControl* UserControl() const;
    /// Gives the three buttons their faces: `selected` (0..2) gets Button1, the others Button2.
    void SetFaces(eng::Button* a, eng::Button* b, eng::Button* c, int selected);

    /// Where the boarding walk heads while it rounds the vehicle.
    eng::Ref<eng::GameObject> mWalkPoint;
};

} // namespace game
