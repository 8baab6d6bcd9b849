/*
 * Assembles the playable scene in stages that create objects, attach components and then join them
 * by pointer. The city's key points pass between stages in the static sCity, and other objects are
 * looked up again by name, hidden ones included. Components created early can therefore stay
 * partly empty until a later stage fills them, as with the gun component, which gets its weapons
 * with the player and its buttons with the HUD. The order of the stages matters, and so do the
 * exact name strings.
 */
#include "world/CityScene.h"

#include "cameras/CameraOrbit.h"
#include "cameras/CameraScript.h"
#include "cameras/GangCamera.h"
#include "combat/GunIK.h"
#include "economy/GarageScript.h"
#include "economy/GunStoreScript.h"
#include "economy/LumoAds.h"
#include "economy/SaveGameScript.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/kits/AdVideoOverlay.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ButtonScript.h"
#include "game/CameraControls.h"
#include "game/ControlScript.h"
#include "game/CrashFeedback.h"
#include "game/DrivingButtons.h"
#include "game/FeedbackSounds.h"
#include "game/GUIControls.h"
#include "game/GunButton.h"
#include "missions/CompleteMissions.h"
#include "missions/ObjectPickup.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "vehicles/CarEnterExit.h"
#include "vehicles/CarScript.h"
#include "vehicles/HelicopterControls.h"
#include "vehicles/JumpScript.h"
#include "vehicles/RotateWheels.h"
#include "vehicles/StuntScript.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"
#include "world/WaypointNetwork.h"
#include "world/city/CityBuilder.h"
#include "world/hud/HudBuilder.h"
#include "world/hud/HudRefs.h"
#include "world/kinds/BulletLauncher.h"
#include "world/kinds/CarKit.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"
#include "world/models/PersonLook.h"
#include "world/models/PersonModel.h"
#include "world/models/WeaponModel.h"
#include "world/models/WeaponParts.h"
#include "world/places/CityPlaces.h"
#include "world/places/HelicopterBuilder.h"
#include "world/places/PedestrianBuilder.h"
#include "world/places/PlayerArea.h"
#include "world/places/TrafficCar.h"
#include "world/places/WalkLoops.h"

#include <algorithm>
#include <string>

namespace world {

using eng::Vector3;

namespace {

constexpr int cMapTextureSize = 256;
constexpr float cMapCameraHeight = 150.0f;
/// The map shows 52 units either way, so that an icon held at the 45-unit rim sits whole just inside the
/// disc's edge.
constexpr float cMapViewHalfSize = 52.0f;
constexpr float cCameraPivotHeight = 1.7f;
constexpr float cCameraAimHeight = 0.5f;

} // namespace

// Each stage may rely on what earlier ones left in the scene. BuildWorld fills sCity before the
// vehicles and places read it; BuildPlayer creates the main camera that BuildVehicles extends;
// BuildHud needs the player, the map camera's texture and the vehicle camera; WirePlaces comes
// last because it needs the waypoints and the component BuildHud puts on the player. Running a
// stage too early can leave references empty without an error, since several lookups just skip
// what they do not find.
std::vector<eng::SceneManager::Stage> CityScene::Stages() {
    return {&BuildWorld,
            [](eng::Scene& scene) { WaypointNetwork::Build(scene); },
            &BuildPlayer,
            [](eng::Scene& scene) { PedestrianBuilder::BuildSpawner(scene, WalkLoops::Build(scene)); },
            &BuildVehicles,
            &BuildMapCamera,
            &BuildHud,
            [](eng::Scene& scene) { CityPlaces::Build(scene, sCity); },
            &WirePlaces};
}

void CityScene::BuildWorld(eng::Scene& scene) {
    sCity = CityBuilder::Build(scene);
}

// Fills the weapon half of GunIK: the grip points, the weapon models with their right and left
// parts, and two prefabs. The HUD half is added by BuildHud, when the buttons exist.
void CityScene::BuildWeapons(eng::Scene& scene, eng::GameObject& player) {
    auto* guns = player.AddComponent<game::GunIK>();
    eng::GameObject* grip = scene.FindIncludingInactive("OriginalGP");
    guns->OriginalGP = grip;
    guns->ReloadGP = scene.FindIncludingInactive("ReloadGP");
    guns->ReloadClip = scene.FindIncludingInactive("ReloadClip");
    // Without the grip the weapons hang from the player's root instead, so the models still get a
    // parent.
    eng::Transform* hold = grip != nullptr ? &grip->GetTransform() : &player.GetTransform();
    const WeaponParts pistol = WeaponModel::Build(scene, WeaponKind::Pistol, hold);
    const WeaponParts m4 = WeaponModel::Build(scene, WeaponKind::M4, hold);
    const WeaponParts ak = WeaponModel::Build(scene, WeaponKind::AK, hold);
    guns->Pistol = pistol.root;
    guns->M4 = m4.root;
    guns->AK = ak.root;
    guns->PistolRight = pistol.right;
    guns->PistolLeft = pistol.left;
    guns->M4Right = m4.right;
    guns->M4Left = m4.left;
    guns->AKRight = ak.right;
    guns->AKLeft = ak.left;
    // Each weapon starts where its aiming pose holds it: the recoil springs back to that spot.
    for (const auto& [index, weapon] :
         {std::pair{0, pistol.root}, std::pair{1, m4.root}, std::pair{2, ak.root}}) {
        // The position is local to the parent chosen above, so it holds wherever the player
        // stands. The indices 0, 1 and 2 must keep matching pistol, M4 and AK in GunIK's own
        // numbering.
        weapon->GetTransform().SetLocalPosition(game::GunIK::AimPosition(index));
    }
    // The pistol is in hand at first; the rifles wait, hidden, until they are bought and chosen.
    m4.root->SetActive(false);
    ak.root->SetActive(false);
    // The prefab is given a function that builds the mark in the scene passed to it. The function
    // captures nothing, so it stays valid after this method returns.
    guns->BulletHit = std::make_shared<eng::Prefab>("BulletHit", [](eng::Scene& s) {
        eng::GameObject* mark = s.CreateGameObject("BulletHit");
        eng::GameObject* decal = s.CreateGameObject("Decal", &mark->GetTransform());
        // The box is 0.005 thick and centred 0.01 from the mark's origin, so it spans -0.0125 to
        // -0.0075 and clears the plane of the origin, where a coplanar face would flicker.
        decal->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.01f));
        decal->AddComponent<eng::MeshFilter>(eng::PrimitiveMesh::Box(Vector3(0.08f, 0.08f, 0.005f)));
        decal->AddComponent<eng::MeshRenderer>(BulletMarkMaterial())->SetCastShadows(false);
        return mark;
    });
    guns->HitAudio = std::make_shared<eng::Prefab>("HitAudio", [](eng::Scene& s) {
        eng::GameObject* sound = s.CreateGameObject("HitAudio");
        auto* source = sound->AddComponent<eng::AudioSource>();
        source->SetClip(eng::SoundBank::Get("BulletHit"));
        // A blend of 1 makes the sound fully positional; the interface sources in BuildHud use 0,
        // which ignores distance.
        source->SetSpatialBlend(1.0f);
        source->SetPlayOnAwake(true);
        source->SetEnabled(false);
        return sound;
    });
}

std::shared_ptr<eng::Material> CityScene::BulletMarkMaterial() {
    // A function-local static is made on the first call and then shared, so a burst of shots does
    // not create a material per mark.
    static const auto material = std::make_shared<eng::Material>(
        "Bullet mark", eng::Color(0.08f, 0.08f, 0.08f, 1.0f), eng::Shader::Find("Unlit"));
    return material;
}

void CityScene::BuildVehicles(eng::Scene& scene) {
    // The main camera also carries the car chase camera and the helicopter camera, both off until the
    // player boards a vehicle; the helicopter waits on its pad.
    if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
        // BuildHud later takes this component from the camera for the crash feedback, so it must
        // be attached here even though it is off.
        camera->AddComponent<eng::VehicleCamera>()->SetEnabled(false);
    }
    HelicopterBuilder::Build(scene, sCity.helipadCentre);
}

// Creates the player and, with it, the main camera. The figure comes first because the weapons
// hang from its grip points; the camera comes later and its pivot is a child of the player. Other
// stages find these objects by the names given here.
void CityScene::BuildPlayer(eng::Scene& scene) {
    eng::GameObject& player = *scene.CreateGameObject("Player");
    player.SetTag("Player");
    player.SetLayer(GameLayers::Player);
    player.GetTransform().SetPosition(Vector3(cStartX, 0.0f, cStartZ));
    eng::HumanoidRig* rig = PersonModel::Dress(player, PersonLook::Player());
    PersonModel::AddGripPoints(*rig);
    player.AddComponent<eng::Animator>();
    BuildWeapons(scene, player);
    auto* capsule = player.AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // With a height of 1.8, the centre at 0.9 puts the capsule's foot at the object's origin, so a
    // player placed at y = 0 stands on the ground.
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    auto* body = player.AddComponent<eng::Rigidbody>();
    body->SetMass(70.0f);
    body->SetFreezeRotation(true);
    scene.CreateGameObject("PlayerPos", &player.GetTransform());
    PlayerArea::Build(player);
    BulletLauncher::Build(scene, player);

    // The character walks along the stick, jumps on the jump button, crouches on the crouch button and
    // takes the boarding walk's flags from the controller.
    auto* character = player.AddComponent<eng::ThirdPersonCharacter>();
    // The two callbacks read the static flags each time they are called, so a boarding that starts
    // later is seen without wiring anything again.
    character->SkipGroundCheck = [] {
        return game::GUIControls::EnterCar || game::GUIControls::SetEnterPosY;
    };
    character->AnimationDrivesVelocity = [] { return game::GUIControls::ExitCar; };
    auto* control = player.AddComponent<eng::ThirdPersonUserControl>();
    // These are addresses of static members, not copied values, so the control and the scripts
    // that own the flags work on the same storage. They stay valid however long the player object
    // lives.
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
    lens->SetFieldOfView(65.0f);
    lens->SetNearClipPlane(0.1f);
    lens->SetFarClipPlane(1000.0f);
    lens->SetCullingMask(GameLayers::MainCameraMask());
    camera.AddComponent<eng::AudioListener>();
    // The orbit turns about a point at the player's head and aims a little above it, so that at the close
    // third-person distances the view looks over the figure at the street ahead and the figure keeps to
    // the bottom third of the picture.
    eng::GameObject& pivot = *scene.CreateGameObject("CameraTarget", &player.GetTransform());
    // A child of the player, so the point the orbit turns about moves with the figure; 1.7 lies
    // just under the 1.8 top of the capsule.
    pivot.GetTransform().SetLocalPosition(Vector3(0.0f, cCameraPivotHeight, 0.0f));
    auto* orbit = camera.AddComponent<game::CameraOrbit>();
    orbit->Target = &pivot.GetTransform();
    orbit->Offset = cCameraAimHeight;
    // Hidden while the start screen owns the view.
    scene.CreateGameObject("ViewEffects", &camera.GetTransform());
}

// Builds the camera behind the round map. It has to exist before BuildHud, which looks up Camera1
// and shows its texture on the disc.
void CityScene::BuildMapCamera(eng::Scene& scene) {
    eng::GameObject& map = *scene.CreateGameObject("Camera1");
    map.GetTransform().SetPosition(Vector3(cStartX, cMapCameraHeight, cStartZ));
    // Looking down with the picture's top towards +X (heading 90): the disc's turn of the view heading
    // less 90 then puts the direction the player looks at the top of the disc.
    map.GetTransform().SetRotation(eng::Quaternion::Euler(90.0f, 90.0f, 0.0f));
    auto* camera = map.AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(cMapViewHalfSize);
    camera->SetNearClipPlane(1.0f);
    // The camera is 150 up, so a far plane at 200 keeps the flat ground in view with 50 to spare.
    camera->SetFarClipPlane(cMapCameraHeight + 50.0f);
    camera->SetDepth(-1.0f);
    // Drawing into a texture keeps this picture off the screen; the camera holds the shared
    // pointer, and BuildHud reads the texture back from it.
    camera->SetTargetTexture(std::make_shared<eng::RenderTexture>(cMapTextureSize, cMapTextureSize));
    map.AddComponent<game::CameraScript>();
}

// Attaches the touch scripts to the HUD objects they serve. Each part is tested first, so a HUD
// without one of them just lacks that control.
void CityScene::WireTouchControls(const HudRefs& hud) {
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
    for (const auto& button : hud.HelicopterButtons) {
        if (button != nullptr) {
            button->GetGameObject().AddComponent<game::ButtonScript>();
        }
    }
}

// Hands the controller the player's objects, found by name, and the HUD widgets. The references
// are copied field by field because hud is a local of BuildHud and is gone when that stage ends. A
// lookup that fails leaves its field null.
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

    // The orbit was created with the player, before the HUD existed, so its aim picture can only
    // be set now.
    if (auto* orbit =
            c->PlayerCamera != nullptr ? c->PlayerCamera->GetComponent<game::CameraOrbit>() : nullptr) {
        orbit->AimTexture = hud.AimTexture;
    }
}

// Sets up the spawner on an object that already carries its name. If that object or the waypoint
// network is missing, it returns before adding the spawner, and the rest of the scene is
// unaffected.
void CityScene::WireTraffic(eng::Scene& scene) {
    eng::GameObject* holder = scene.FindIncludingInactive("CarSpawnScript");
    eng::GameObject* waypoints = WaypointNetwork::Find(scene);
    if (holder == nullptr || waypoints == nullptr) {
        return;
    }
    auto* spawner = holder->AddComponent<game::CarSpawnScript>();
    spawner->Car1 = TrafficCar::Template(1);
    spawner->Car2 = TrafficCar::Template(2);
    spawner->Car3 = TrafficCar::Template(3);
    spawner->Car4 = TrafficCar::Template(4);
    spawner->Car5 = TrafficCar::Template(5);
    spawner->Car6 = TrafficCar::Template(6);
    spawner->Car7 = TrafficCar::Template(7);
    spawner->Waypoints = waypoints;
    // A bit mask, not a layer number: layer 3, for example, would give 8.
    spawner->Buildings = 1u << GameLayers::Building;
    // The two cars of the start: the lane nodes nearest the player's first spot, off the hill road.
    std::vector<std::pair<float, eng::GameObject*>> nearest;
    for (game::Waypoint* node : waypoints->GetComponentsInChildren<game::Waypoint>(true)) {
        if (node->Waypoint1) {
            continue;
        }
        const Vector3 at = node->GetGameObject().GetTransform().Position();
        // Measured from a point 40 units along +Z from the start, so the chosen nodes lie near
        // that point and not around the player's feet.
        nearest.emplace_back(Vector3::Distance(at, Vector3(cStartX, 0.0f, cStartZ + 40.0f)),
                             &node->GetGameObject());
    }
    // Compares distances alone; the default order of pairs would fall back on comparing pointers
    // when two nodes are equally far.
    std::sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With fewer than two nodes both start points stay unset rather than one being used twice.
    if (nearest.size() >= 2) {
        spawner->Waypoint1 = nearest[0].second;
        spawner->Waypoint2 = nearest[1].second;
    }
}

// Connects the save component to its dialogs, texts and marker points by object name. A misspelt
// or missing name gives no error here, only a null field, so an object renamed in the scene has to
// be renamed here too, odd spellings such as BuyCar1Pointred included.
void CityScene::WireEconomy(eng::Scene& scene, eng::GameObject& player) {
    const auto object = [&scene](const std::string& name) { return scene.FindIncludingInactive(name); };
    // There are two ways to get null: the object is missing, or it has no Text. The button lookup
    // works alike.
    const auto text = [&object](const std::string& name) -> eng::Text* {
        eng::GameObject* found = object(name);
        return found != nullptr ? found->GetComponent<eng::Text>() : nullptr;
    };
    const auto button = [&object](const std::string& name) -> eng::Button* {
        eng::GameObject* found = object(name);
        return found != nullptr ? found->GetComponent<eng::Button>() : nullptr;
    };
    // Created after the controller, so that a fresh start's money is not overwritten by its start-up.
    auto* save = player.AddComponent<game::SaveGameScript>();
    save->Player = &player;
    // The cars are known by their place among the children, not by name, so their order under
    // OwnedCars decides which is Car1. With only two children, Car3 becomes null.
    if (eng::GameObject* owned = object("OwnedCars")) {
        eng::Transform& cars = owned->GetTransform();
        save->Car1 = cars.ChildCount() > 0 ? &cars.GetChild(0)->GetGameObject() : nullptr;
        save->Car2 = cars.ChildCount() > 1 ? &cars.GetChild(1)->GetGameObject() : nullptr;
        save->Car3 = cars.ChildCount() > 2 ? &cars.GetChild(2)->GetGameObject() : nullptr;
    }
    save->BuyCar1Pointred = object("BuyCar1Pointred");
    save->BuyCar2Pointred = object("BuyCar2Pointred");
    save->BuyCar3Pointred = object("BuyCar3Pointred");
    save->House1StartPosition = object("House1StartPosition");
    save->House2StartPosition = object("House2StartPosition");
    save->House3StartPosition = object("House3StartPosition");
    save->House4StartPosition = object("House4StartPosition");
    save->House5StartPosition = object("House5StartPosition");
    save->GarageExitPosition = object("GarageExitPosition");
    save->GarageEnterPosition = object("GarageEnterPosition");
    save->GarageCars = object("GarageCars");
    save->BuyBuilding = object("BuyBuilding");
    save->BuyBuildingText = text("BuyBuildingText");
    save->BuyBuildingYes = button("BuyBuildingYes");
    save->BuyBuildingNo = button("BuyBuildingNo");
    save->BuyCar = object("BuyCar");
    save->BuyCarText = text("BuyCarText");
    save->BuyCarYes = button("BuyCarYes");
    save->BuyCarNo = button("BuyCarNo");
    save->BuyWeapon = object("BuyWeapon");
    save->BuyWeaponText = text("BuyWeaponText");
    save->WeaponLockedText = text("WeaponLockedText");
    save->BuyWeaponYes = button("BuyWeaponYes");
    save->BuyWeaponNo = button("BuyWeaponNo");
    save->SaveGame = object("SaveGame");
    save->SaveGameYes = button("SaveGameYes");
    save->SaveGameNo = button("SaveGameNo");
    save->MessageText = text("MessageText");
    save->BoughtCarText = text("BoughtCarText");
}

// Finishes the links that need both the HUD and the places. CarEnterExit is put on the player by
// BuildHud, so without that component this returns early and the economy and traffic wiring is
// skipped as well.
void CityScene::WirePlaces(eng::Scene& scene) {
    // The range's doors move the player between these points; its walls turn solid while inside.
    eng::GameObject* player = scene.FindIncludingInactive("Player");
    auto* zones = player != nullptr ? player->GetComponent<game::CarEnterExit>() : nullptr;
    if (zones == nullptr) {
        return;
    }
    zones->GunStore = scene.FindIncludingInactive("GunStore");
    zones->GunStoreEnter = scene.FindIncludingInactive("GunStoreEnterPosition");
    zones->GunStoreExit = scene.FindIncludingInactive("GunStoreExitPosition");
    zones->GunStoreCube = scene.FindIncludingInactive("GunStoreCube");
    zones->GunStoreWeapons = scene.FindIncludingInactive("GunStoreWeapons");

    if (auto* flight = scene.FindIncludingInactive("Helicopter")->GetComponent<game::HelicopterControls>()) {
        if (eng::GameObject* fire = scene.FindIncludingInactive("HelicopterFire")) {
            flight->HelicopterFire = fire->GetComponent<eng::Button>();
        }
    }
    WireEconomy(scene, *player);
    WireTraffic(scene);
}

// Builds a second canvas, hidden, and gives both canvases to a script on the main camera, which
// keeps direct references to them.
void CityScene::BuildOverview(eng::Scene& scene, const HudRefs& hud) {
    // The developer's overhead view swaps the HUD for a plain caption.
    eng::GameObject& overview = *scene.CreateGameObject("OverviewCanvas");
    overview.AddComponent<eng::RectTransform>();
    overview.AddComponent<eng::Canvas>()->SetReferenceResolution(HudBuilder::cReferenceResolution);
    eng::GameObject& caption = *scene.CreateGameObject("OverviewCaption", &overview.GetTransform());
    // All three points are the top centre, so the caption hangs from the top edge: its upper side
    // is 20 units below it, its lower side 80.
    caption.AddComponent<eng::RectTransform>()->Configure({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                          {0.0f, -20.0f}, {800.0f, 60.0f});
    auto* text = caption.AddComponent<eng::Text>();
    text->SetText("Harbour City");
    text->SetFontSize(36);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    overview.SetActive(false);
    if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
        auto* gang = camera->AddComponent<game::GangCamera>();
        gang->Canvas1 = hud.HudCanvas;
        gang->Canvas2 = &overview;
        gang->SwitchVelocity = 0.02f;
    }
}

// Builds the controller with the HUD and connects it to what earlier stages made. HudBuilder must
// run before the wiring, which uses the references it returns; WirePlaces later depends on the
// CarEnterExit added here.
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
        driving->Speedometer = hud.SpeedText;
    }

    // The texture comes from the map camera, so BuildMapCamera must have run; otherwise the
    // picture keeps its own texture and is not masked.
    if (eng::GameObject* map = scene.FindIncludingInactive("Camera1"); map != nullptr && hud.CameraTextures) {
        // The disc shows the map camera's whole picture, not the part of the HUD atlas it was drawn from.
        hud.CameraTextures->SetTexture(map->GetComponent<eng::Camera>()->TargetTexture()->GetTexture());
        hud.CameraTextures->SetUvRect(eng::UiRect(0.0f, 0.0f, 1.0f, 1.0f));
        hud.CameraTextures->SetCircleMask(true);
    }

    auto* ads = scene.CreateGameObject("LumoAds")->AddComponent<game::LumoAds>();
    ads->LumoAdsText = hud.LumoAdsText;
    eng::AdVideoOverlay::Build(*scene.CreateGameObject("AdVideoOverlay"));
    BuildOverview(scene, hud);

    eng::GameObject& sounds = *scene.CreateGameObject("FeedbackSounds");
    auto* feedback = sounds.AddComponent<game::FeedbackSounds>();
    feedback->Source = sounds.AddComponent<eng::AudioSource>();
    feedback->Source->SetSpatialBlend(0.0f);
    // A second source on the same object, so the ambience can run on while other sounds use the
    // first.
    feedback->Ambience = sounds.AddComponent<eng::AudioSource>();
    feedback->Ambience->SetSpatialBlend(0.0f);
    feedback->Player = scene.FindIncludingInactive("Player");
    feedback->GameText = hud.GameText;

    auto* crash = sounds.AddComponent<game::CrashFeedback>();
    // Shared with the feedback sounds, so this has to follow the creation of that source above.
    crash->Source = feedback->Source;
    if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
        crash->Camera = camera->GetComponent<eng::VehicleCamera>();
    }
    eng::GameObject& sparks = *scene.CreateGameObject("CrashSparks");
    crash->Sparks = sparks.AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Sparks);

    if (eng::GameObject* player = scene.FindIncludingInactive("Player")) {
        // Added here and not in BuildPlayer because it needs the HUD's box, its text and the
        // controller; the gun store fields follow in WirePlaces.
        auto* zones = player->AddComponent<game::CarEnterExit>();
        zones->Player = player;
        zones->Camera = scene.FindIncludingInactive("Main Camera");
        zones->WeaponBox = hud.WeaponBox;
        zones->GuiObject = &controller;
        zones->HelicopterText = hud.HelicopterText;

        auto* guns = player->GetComponent<game::GunIK>();
        guns->WeaponButtons = hud.WeaponButtons;
        guns->ReloadButton = hud.ReloadButton;
        guns->CrouchButton = hud.CrouchButton;
        guns->AimButton = hud.AimButton;
        guns->AmmoText = hud.AmmoText;
        guns->BuyAmmo = hud.BuyAmmo;
        guns->BuyAmmoText = hud.BuyAmmoText;
        guns->BuyAmmoYes = hud.BuyAmmoYes;
        guns->BuyAmmoNo = hud.BuyAmmoNo;
        guns->GuiObject = &controller;
        guns->ClickSound = eng::SoundBank::Get("Click");
        guns->AimTexture = hud.AimTexture;
        if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
            eng::GameObject& look = *scene.CreateGameObject("AimPoint", &camera->GetTransform());
            // A child of the camera 20 units ahead, so it moves with the view and gives GunIK a
            // point in the middle of the picture to look at.
            look.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 20.0f));
            guns->lookObj = &look.GetTransform();
        }
    }
}

} // namespace world
