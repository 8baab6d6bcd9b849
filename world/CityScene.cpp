#include "world/CityScene.h"

#include "cameras/CameraOrbit.h"
#include "cameras/CameraScript.h"
#include "combat/GunIK.h"
#include "economy/LumoAds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/ButtonScript.h"
#include "game/CameraControls.h"
#include "game/ControlScript.h"
#include "game/DrivingButtons.h"
#include "game/GUIControls.h"
#include "game/GunButton.h"
#include "world/GameLayers.h"
#include "world/WaypointNetwork.h"
#include "world/city/CityBuilder.h"
#include "world/hud/HudBuilder.h"
#include "world/hud/HudRefs.h"

namespace world {

using eng::Vector3;

namespace {

constexpr int cMapTextureSize = 256;
constexpr float cMapCameraHeight = 150.0f;
constexpr float cMapViewHalfSize = 60.0f;

} // namespace

std::vector<eng::SceneManager::Stage> CityScene::Stages() {
    return {&BuildWorld, [](eng::Scene& scene) { WaypointNetwork::Build(scene); }, &BuildPlayer,
            &BuildMapCamera, &BuildHud};
}

void CityScene::BuildWorld(eng::Scene& scene) {
    CityBuilder::Build(scene);
}

void CityScene::BuildPlayer(eng::Scene& scene) {
    eng::GameObject& player = *scene.CreateGameObject("Player");
    player.SetTag("Player");
    player.SetLayer(GameLayers::Player);
    player.GetTransform().SetPosition(Vector3(cStartX, 0.0f, cStartZ));
    eng::HumanoidRig::Build(player);
    player.AddComponent<eng::Animator>();
    auto* capsule = player.AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    auto* body = player.AddComponent<eng::Rigidbody>();
    body->SetMass(70.0f);
    body->SetFreezeRotation(true);
    scene.CreateGameObject("PlayerPos", &player.GetTransform());

    // The character walks along the stick, jumps on the jump button, crouches on the crouch button and
    // takes the boarding walk's flags from the controller.
    auto* character = player.AddComponent<eng::ThirdPersonCharacter>();
    character->SkipGroundCheck = [] {
        return game::GUIControls::EnterCar || game::GUIControls::SetEnterPosY;
    };
    character->AnimationDrivesVelocity = [] { return game::GUIControls::ExitCar; };
    auto* control = player.AddComponent<eng::ThirdPersonUserControl>();
    control->StickInput = &game::ControlScript::Input;
    control->JumpRequest = &game::GUIControls::Jump;
    control->CrouchRequest = &game::GunIK::CrouchClicked;
    control->Crouching = &game::GunIK::Crouching;
    control->CrouchStarted = &game::GunIK::SetCrouch;
    control->CrouchEnded = &game::GunIK::ResetCrouch;
    control->CanResetPlayer = &game::GUIControls::CanResetPlayer;
    control->BoardingFlag = &game::GUIControls::EnterCar;
    control->ResetPlayer = &game::GUIControls::ResetPlayer;

    eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    auto* lens = camera.AddComponent<eng::Camera>();
    lens->SetFieldOfView(60.0f);
    lens->SetNearClipPlane(0.1f);
    lens->SetFarClipPlane(1000.0f);
    lens->SetCullingMask(GameLayers::MainCameraMask());
    camera.AddComponent<eng::AudioListener>();
    camera.AddComponent<game::CameraOrbit>()->Target = &player.GetTransform();
    // Hidden while the start screen owns the view.
    scene.CreateGameObject("ViewEffects", &camera.GetTransform());
}

void CityScene::BuildMapCamera(eng::Scene& scene) {
    eng::GameObject& map = *scene.CreateGameObject("Camera1");
    map.GetTransform().SetPosition(Vector3(cStartX, cMapCameraHeight, cStartZ));
    map.GetTransform().SetRotation(eng::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* camera = map.AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(cMapViewHalfSize);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(cMapCameraHeight + 50.0f);
    camera->SetDepth(-1.0f);
    camera->SetTargetTexture(std::make_shared<eng::RenderTexture>(cMapTextureSize, cMapTextureSize));
    map.AddComponent<game::CameraScript>();
}

void CityScene::WireTouchControls(const HudRefs& hud) {
    if (hud.StickControls != nullptr) {
        hud.StickControls->AddComponent<game::ControlScript>();
    }
    if (hud.CameraGUI != nullptr) {
        hud.CameraGUI->AddComponent<game::CameraControls>();
    }
    if (hud.FireButton != nullptr) {
        hud.FireButton->GetGameObject().AddComponent<game::GunButton>();
    }
    for (const auto& button : hud.HelicopterButtons) {
        if (button != nullptr) {
            button->GetGameObject().AddComponent<game::ButtonScript>();
        }
    }
}

void CityScene::WireController(eng::GameObject& controller, const HudRefs& hud) {
    auto* c = controller.AddComponent<game::GUIControls>();
    eng::Scene& scene = controller.GetScene();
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

    if (auto* orbit =
            c->PlayerCamera != nullptr ? c->PlayerCamera->GetComponent<game::CameraOrbit>() : nullptr) {
        orbit->AimTexture = hud.AimTexture;
    }
}

void CityScene::BuildHud(eng::Scene& scene) {
    eng::GameObject& controller = *scene.CreateGameObject("GUIControls");
    controller.AddComponent<eng::AudioSource>()->SetSpatialBlend(0.0f);
    const HudRefs hud = HudBuilder::Build(controller);
    WireTouchControls(hud);
    WireController(controller, hud);
    if (hud.DrivingControls != nullptr) {
        auto* driving = hud.DrivingControls->AddComponent<game::DrivingButtons>();
        driving->Gas = hud.GasPedal;
        driving->Brake = hud.BrakePedal;
        driving->Left = hud.SteerLeft;
        driving->Right = hud.SteerRight;
        driving->Handbrake = hud.Handbrake;
    }

    if (eng::GameObject* map = scene.FindIncludingInactive("Camera1"); map != nullptr && hud.CameraTextures) {
        hud.CameraTextures->SetTexture(map->GetComponent<eng::Camera>()->TargetTexture()->GetTexture());
    }

    auto* ads = scene.CreateGameObject("LumoAds")->AddComponent<game::LumoAds>();
    ads->LumoAdsText = hud.LumoAdsText;
}

} // namespace world
