/*
 * Gives a built scene its interface: HudBuilder makes the widgets under the GUIControls object,
 * and the HudRefs it returns are copied field by field into the components that drive them. World
 * objects such as the player and the cameras are looked up by name, inactive ones included, so
 * they have to exist first. Touch components and the controller come before the keyboard layer,
 * the controls menu follows because it looks that layer up, and the player's HUD references are
 * wired last. Where a component goes onto a HUD object the ref is tested for null, while plain
 * assignments pass on whatever the ref holds.
 */
#include "world/hud/ControllerWiring.h"

#include "cameras/CameraOrbit.h"
#include "economy/LumoAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/kits/AdVideoOverlay.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ButtonScript.h"
#include "game/CameraControls.h"
#include "game/ControlScript.h"
#include "game/CrashFeedback.h"
#include "game/DesktopControls.h"
#include "game/DrivingButtons.h"
#include "game/FeedbackSounds.h"
#include "game/GUIControls.h"
#include "game/GunButton.h"
#include "game/MusicPlayer.h"
#include "game/SoundSettings.h"
#include "missions/MissionBanner.h"
#include "missions/MissionClock.h"
#include "vehicles/JumpScript.h"
#include "world/hud/ControlsMenuBuilder.h"
#include "world/hud/HudBuilder.h"
#include "world/hud/HudRefs.h"
#include "world/hud/OverviewCanvas.h"
#include "world/kinds/PlayerBuilder.h"

namespace world {

void ControllerWiring::Build(eng::Scene& scene) {
    eng::GameObject& controller = *scene.CreateGameObject("GUIControls");
    controller.AddComponent<eng::AudioSource>()->SetSpatialBlend(0.0f);
    // The refs are a local that ends with Build, so whatever outlives the call has to copy the
    // refs it needs, as the assignments below do.
    const HudRefs hud = HudBuilder::Build(controller);
    WireTouchControls(hud);
    WireController(controller, hud);
    // After the controller, so that its start-up has run when the keys are first read.
    controller.AddComponent<game::DesktopControls>();
    // Has to follow the line that adds DesktopControls: the builder fetches that component from
    // the controller to give it the enter prompt, and without it the prompt would stay unassigned.
    ControlsMenuBuilder::Build(controller, hud);
    if (hud.DrivingControls != nullptr) {
        auto* driving = hud.DrivingControls->AddComponent<game::DrivingButtons>();
        driving->Gas = hud.GasPedal;
        driving->Brake = hud.BrakePedal;
        driving->Left = hud.SteerLeft;
        driving->Right = hud.SteerRight;
        driving->Handbrake = hud.Handbrake;
        driving->Speedometer = hud.SpeedText;
    }

    // With no map camera or no disc the step is skipped and the disc keeps its atlas picture. A
    // "Camera1" that is found must already have its Camera and target texture.
    if (eng::GameObject* map = scene.FindIncludingInactive("Camera1"); map != nullptr && hud.CameraTextures) {
        // The disc shows the map camera's whole picture, not the part of the HUD atlas it was drawn from.
        hud.CameraTextures->SetTexture(map->GetComponent<eng::Camera>()->TargetTexture()->GetTexture());
        hud.CameraTextures->SetUvRect(eng::UiRect(0.0f, 0.0f, 1.0f, 1.0f));
        hud.CameraTextures->SetCircleMask(true);
    }

    auto* ads = scene.CreateGameObject("LumoAds")->AddComponent<game::LumoAds>();
    ads->LumoAdsText = hud.LumoAdsText;
    eng::AdVideoOverlay::Build(*scene.CreateGameObject("AdVideoOverlay"));
    OverviewCanvas::Build(scene, hud);

    // This one object carries feedback, music, volume settings, banner and crash feedback. It ends
    // up with three audio sources, so each is kept through the pointer AddComponent returns; a
    // lookup by type could not tell them apart.
    eng::GameObject& sounds = *scene.CreateGameObject("FeedbackSounds");
    auto* feedback = sounds.AddComponent<game::FeedbackSounds>();
    feedback->Source = sounds.AddComponent<eng::AudioSource>();
    feedback->Source->SetSpatialBlend(0.0f);
    feedback->Ambience = sounds.AddComponent<eng::AudioSource>();
    feedback->Ambience->SetSpatialBlend(0.0f);
    feedback->Player = scene.FindIncludingInactive("Player");
    feedback->GameText = hud.GameText;

    if (hud.ClockBadge != nullptr) {
        auto* clock = hud.ClockBadge->GetGameObject().AddComponent<game::MissionClock>();
        clock->Clock = hud.TimeLeftText;
        clock->Badge = hud.ClockBadge;
        // The clock borrows the feedback source instead of adding its own, and the crash feedback
        // below does the same. A change made to that source therefore reaches all three
        // components.
        clock->Source = feedback->Source;
    }

    auto* music = sounds.AddComponent<game::MusicPlayer>();
    // A separate source, so that music and effects can be set apart from each other by the two
    // sliders below.
    music->Source = sounds.AddComponent<eng::AudioSource>();
    music->RadioButton = hud.RadioButton;
    music->RadioText = hud.RadioText;
    auto* volumes = sounds.AddComponent<game::SoundSettings>();
    volumes->Panel = hud.SoundSettings;
    // The panel called Graphics serves as the general settings screen; the controls menu hangs its
    // opening button there too.
    volumes->Settings = hud.Graphics;
    volumes->OpenButton = hud.SoundButton;
    volumes->CloseButton = hud.SoundX;
    volumes->MusicSlider = hud.MusicSlider;
    volumes->EffectsSlider = hud.EffectsSlider;

    auto* banner = sounds.AddComponent<game::MissionBanner>();
    // The same text widget was given to FeedbackSounds above, so both components hold it.
    banner->GameText = hud.GameText;
    banner->Banner = hud.MissionBanner;
    banner->Title = hud.BannerTitle;
    banner->Detail = hud.BannerDetail;

    auto* crash = sounds.AddComponent<game::CrashFeedback>();
    crash->Source = feedback->Source;
    // The main camera object holds both the VehicleCamera taken here and the CameraOrbit that
    // WireController looks for. If the object is absent, the crash feedback is left without a
    // camera.
    if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
        crash->Camera = camera->GetComponent<eng::VehicleCamera>();
    }
    // The sparks get an object of their own, so moving the emitter does not move the audio
    // sources.
    eng::GameObject& sparks = *scene.CreateGameObject("CrashSparks");
    crash->Sparks = sparks.AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Sparks);
    PlayerBuilder::WireHud(scene, controller, hud);
}

void ControllerWiring::WireTouchControls(const HudRefs& hud) {
    if (hud.StickControls != nullptr) {
        hud.StickControls->AddComponent<game::ControlScript>();
    }
    if (hud.CameraGUI != nullptr) {
        hud.CameraGUI->AddComponent<game::CameraControls>();
    }
    // A touch on the jump picture presses the virtual jump at once; its click on release is the
    // controller's own jump request, which an airborne character ignores.
    if (hud.JumpButtonNewX != nullptr) {
        eng::GameObject& jump = hud.JumpButtonNewX->GetGameObject();
        jump.AddComponent<game::JumpScript>()->JumpButton = jump.GetComponent<eng::RectTransform>();
    }
    if (hud.FireButton != nullptr) {
        hud.FireButton->GetGameObject().AddComponent<game::GunButton>();
    }
    // Slots may be empty, so each is tested. Every button present gets its own ButtonScript.
    for (const auto& button : hud.HelicopterButtons) {
        if (button != nullptr) {
            button->GetGameObject().AddComponent<game::ButtonScript>();
        }
    }
    MarkTouchControls(hud);
}

// Sets a flag on the RectTransform of each listed element; nothing is hidden here. Elements that
// are null or have no RectTransform are passed over, so a HUD lacking some of them is fine.
void ControllerWiring::MarkTouchControls(const HudRefs& hud) {
    // What a keyboard or controller player does not need on screen: the stick, the drag area and the
    // buttons the keys and buttons stand in for. The money, the map, the speed, the weapon shown and the
    // enter/exit button (which the prompt names) stay.
    const auto mark = [](eng::Component* element) {
        if (element == nullptr) {
            return;
        }
        if (auto* rect = element->GetComponent<eng::RectTransform>()) {
            rect->SetTouchControl(true);
        }
    };
    // The HUD keeps some entries as objects and others as components. For an object its
    // RectTransform is handed to mark, which asks that component for the RectTransform of the same
    // object and so arrives back at it.
    const auto markObject = [&](eng::GameObject* object) {
        if (object != nullptr) {
            mark(object->GetComponent<eng::RectTransform>());
        }
    };
    markObject(hud.StickControls.Get());
    markObject(hud.CameraGUI.Get());
    // Pointers to the refs inside hud, which outlives this call, so no ref is copied. A button
    // absent from this list, such as SwitchCarNewX, stays unmarked; a new touch button has to be
    // added here to step aside with the others.
    const eng::Ref<eng::Button>* buttons[] = {
        &hud.JumpButtonNewX, &hud.AimButton,    &hud.ChangeCamNewX, &hud.PauseButtonNewX, &hud.FireButton,
        &hud.ReloadButton,   &hud.CrouchButton, &hud.SteerLeft,     &hud.SteerRight,      &hud.GasPedal,
        &hud.BrakePedal,     &hud.Handbrake,    &hud.HelicopterFire};
    for (const eng::Ref<eng::Button>* button : buttons) {
        mark(button->Get());
    }
    for (const auto& button : hud.HelicopterButtons) {
        mark(button.Get());
    }
}

// Copies the widgets the controller works with into its fields of the same names. A new widget
// needs its line here as well as in HudRefs, or the controller's field is left as it was
// constructed.
void ControllerWiring::WireController(eng::GameObject& controller, const HudRefs& hud) {
    auto* c = controller.AddComponent<game::GUIControls>();
    eng::Scene& scene = controller.GetScene();
    // These lookups include inactive objects, so a player or camera switched off at this moment is
    // still found.
    c->Player = scene.FindIncludingInactive("Player");
    c->PlayerPos = scene.FindIncludingInactive("PlayerPos");
    c->PlayerCamera = scene.FindIncludingInactive("Main Camera");
    c->PlayerControls = hud.PlayerControls;
    c->HelicopterControls = hud.HelicopterControls;
    c->CameraGUI = hud.CameraGUI;
    c->StickControls = hud.StickControls;
    c->DrivingControls = hud.DrivingControls;
    c->WeaponButtons = hud.WeaponButtons;
    c->WeaponBox = hud.WeaponBox;
    c->WatchVideo = hud.WatchVideo;
    c->PauseMenu = hud.PauseMenu;
    c->Graphics = hud.Graphics;
    c->StartScreen = hud.StartScreen;
    c->OpenPrivacyPolicy = hud.OpenPrivacyPolicy;
    c->PauseButtonNewX = hud.PauseButtonNewX;
    c->ChangeCamNewX = hud.ChangeCamNewX;
    c->JumpButtonNewX = hud.JumpButtonNewX;
    c->SwitchCarNewX = hud.SwitchCarNewX;
    c->AimButton = hud.AimButton;
    c->WeaponButton = hud.WeaponButton;
    c->PauseResume = hud.PauseResume;
    c->PauseGraphics = hud.PauseGraphics;
    c->PauseRestart = hud.PauseRestart;
    c->PauseMainMenu = hud.PauseMainMenu;
    c->Graphics1 = hud.Graphics1;
    c->Graphics2 = hud.Graphics2;
    c->Graphics3 = hud.Graphics3;
    c->GraphicsX = hud.GraphicsX;
    c->VSync0 = hud.VSync0;
    c->VSync1 = hud.VSync1;
    c->VSync2 = hud.VSync2;
    c->ResetProgress = hud.ResetProgress;
    c->ResetDialog = hud.ResetDialog;
    c->ResetYes = hud.ResetYes;
    c->ResetNo = hud.ResetNo;
    c->WatchVideoYes = hud.WatchVideoYes;
    c->WatchVideoNo = hud.WatchVideoNo;
    c->CameraSlider = hud.CameraSlider;
    c->CarsSlider = hud.CarsSlider;
    c->PerformanceSlider = hud.PerformanceSlider;
    c->CoinsText = hud.CoinsText;
    c->StuntsText = hud.StuntsText;
    c->AdsText = hud.AdsText;
    c->AimTexture = hud.AimTexture;
    c->Button1 = hud.Button1;
    c->Button2 = hud.Button2;
    c->ClickSound = eng::SoundBank::Get("Click");
    c->EnableStartscreen = true;

    // The controller and the orbit camera get the same aim picture. The null test comes first
    // because the camera lookup above may have found nothing, and the orbit component is optional
    // too.
    if (auto* orbit =
            c->PlayerCamera != nullptr ? c->PlayerCamera->GetComponent<game::CameraOrbit>() : nullptr) {
        orbit->AimTexture = hud.AimTexture;
    }
}

} // namespace world
