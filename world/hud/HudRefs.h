// Handles to every HUD object the game's components hold, as made by the HUD builder.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>

namespace eng {
class Texture;
}

namespace world {

/// Every HUD element by the name of the field that holds it, so that the controller and the other
/// components can be wired from one place. Each object is also named after its field in the scene.
/// Labels start with their Text disabled (shown by enabling it); dialogs, menus and groups that start
/// hidden are inactive objects.
struct HudRefs {
    // The controller's two children.
    eng::Ref<eng::GameObject> HudCanvas;
    eng::Ref<eng::GameObject> StartScreenCanvas;

    // Groups and panels.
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
    eng::Ref<eng::GameObject> LoadingPanel;
    eng::Ref<eng::GameObject> OpenPrivacyPolicy;
    eng::Ref<eng::GameObject> BuyAmmo;
    eng::Ref<eng::GameObject> BuyBuilding;
    eng::Ref<eng::GameObject> BuyCar;
    eng::Ref<eng::GameObject> BuyWeapon;
    eng::Ref<eng::GameObject> SaveGame;

    // The controller's buttons.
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
    eng::Ref<eng::Button> ResetProgress;
    eng::Ref<eng::GameObject> ResetDialog;
    eng::Ref<eng::Button> ResetYes;
    eng::Ref<eng::Button> ResetNo;
    eng::Ref<eng::Button> WatchVideoYes;
    eng::Ref<eng::Button> WatchVideoNo;
    eng::Ref<eng::Button> PlayButton;
    eng::Ref<eng::Button> PrivacyPolicy;
    eng::Ref<eng::Button> PrivacyPolicyYes;
    eng::Ref<eng::Button> PrivacyPolicyNo;

    // The controller's sliders, labels and images.
    eng::Ref<eng::Slider> CameraSlider;
    eng::Ref<eng::Slider> CarsSlider;
    eng::Ref<eng::Slider> PerformanceSlider;
    eng::Ref<eng::Text> CoinsText;
    /// The running mission's goal in a few words, under the money; hidden while no mission runs.
    eng::Ref<eng::Text> ObjectiveText;
    /// The arrow that points to a goal off the screen (moved and turned by the goal guide).
    eng::Ref<eng::RawImage> GoalPointer;
    /// The backing of the mission clock, under `TimeLeftText`.
    eng::Ref<eng::RawImage> ClockBadge;
    /// The car radio's button and the line that names its station.
    eng::Ref<eng::Button> RadioButton;
    eng::Ref<eng::Text> RadioText;
    /// The sound page of the settings, the button that opens it, its close button and its two sliders.
    eng::Ref<eng::GameObject> SoundSettings;
    eng::Ref<eng::Button> SoundButton;
    eng::Ref<eng::Button> SoundX;
    eng::Ref<eng::Slider> MusicSlider;
    eng::Ref<eng::Slider> EffectsSlider;
    /// The end-of-mission banner and its two lines.
    eng::Ref<eng::GameObject> MissionBanner;
    eng::Ref<eng::Text> BannerTitle;
    eng::Ref<eng::Text> BannerDetail;
    /// The driven car's speed, in the driving controls.
    eng::Ref<eng::Text> SpeedText;
    eng::Ref<eng::Text> StuntsText;
    eng::Ref<eng::Text> AdsText;
    eng::Ref<eng::RawImage> AimTexture;
    /// The settings faces: chosen and not chosen.
    std::shared_ptr<eng::Texture> Button1;
    std::shared_ptr<eng::Texture> Button2;

    // Touch input: the stick's knob ("Controller"), the fire button and the helicopter buttons.
    eng::Ref<eng::RawImage> Controller;
    eng::Ref<eng::Button> FireButton;
    /// "Helicopter1" .. "Helicopter6" in order.
    std::array<eng::Ref<eng::Button>, 6> HelicopterButtons;
    eng::Ref<eng::Button> HelicopterFire;

    // Driving controls for the vehicle controller's touch input.
    eng::Ref<eng::Button> SteerLeft;
    eng::Ref<eng::Button> SteerRight;
    eng::Ref<eng::Button> GasPedal;
    eng::Ref<eng::Button> BrakePedal;
    eng::Ref<eng::Button> Handbrake;

    // Map picture and player arrow.
    eng::Ref<eng::RawImage> CameraTextures;
    eng::Ref<eng::RawImage> CameraArrow;

    // Weapons: buttons, the crouch icon (the crouch button's first child), ammunition counter and dialog.
    eng::Ref<eng::Button> ReloadButton;
    eng::Ref<eng::Button> CrouchButton;
    eng::Ref<eng::RawImage> CrouchIcon;
    eng::Ref<eng::Text> AmmoText;
    eng::Ref<eng::Text> BuyAmmoText;
    eng::Ref<eng::Button> BuyAmmoYes;
    eng::Ref<eng::Button> BuyAmmoNo;

    // Missions and hints.
    eng::Ref<eng::Button> BlowBomb;
    eng::Ref<eng::Text> GameText;
    eng::Ref<eng::Text> CarMissionsText;
    eng::Ref<eng::Text> TimeLeftText;
    eng::Ref<eng::Text> EnterText;
    eng::Ref<eng::Text> HelicopterText;
    eng::Ref<eng::Text> GarageText;

    // Buildings, cars, weapons and saving.
    eng::Ref<eng::Text> BuyBuildingText;
    eng::Ref<eng::Button> BuyBuildingYes;
    eng::Ref<eng::Button> BuyBuildingNo;
    eng::Ref<eng::Text> BuyCarText;
    /// The car on offer's name and figures, over the offer's question.
    eng::Ref<eng::Text> BuyCarName;
    eng::Ref<eng::Text> BuyCarFigures;
    eng::Ref<eng::Button> BuyCarYes;
    eng::Ref<eng::Button> BuyCarNo;
    eng::Ref<eng::Text> BuyWeaponText;
    eng::Ref<eng::Text> WeaponLockedText;
    eng::Ref<eng::Button> BuyWeaponYes;
    eng::Ref<eng::Button> BuyWeaponNo;
    eng::Ref<eng::Button> SaveGameYes;
    eng::Ref<eng::Button> SaveGameNo;
    eng::Ref<eng::Text> MessageText;
    eng::Ref<eng::Text> BoughtCarText;

    // Shooting range and adverts.
    eng::Ref<eng::Text> TimeText;
    eng::Ref<eng::Text> ScoreText;
    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Text> LumoAdsText;
};

} // namespace world
