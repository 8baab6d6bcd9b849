/*
 * Assembles the player in stages, because its parts depend on objects that appear at different
 * times. `Build` makes the figure, its weapons, physics and controls from the scene alone;
 * `WireHud` and `AddSaveGame` later add the components that need the HUD, camera and places.
 * Objects are mostly connected by scene name, so names and build order matter as much as the
 * calls. Input and boarding state reach the controls through static flags shared with other
 * scripts.
 */
#include "world/kinds/PlayerBuilder.h"

#include "combat/GunIK.h"
#include "economy/SaveGameScript.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flags/ControlScript.h"
#include "flags/GUIControls.h"
#include "flags/GunIK.h"
#include "game/CarEnterExit.h"
#include "world/GameLayers.h"
#include "world/hud/HudRefs.h"
#include "world/kinds/BulletLauncher.h"
#include "world/models/PersonLook.h"
#include "world/models/PersonModel.h"
#include "world/models/WeaponModel.h"
#include "world/models/WeaponParts.h"
#include "world/places/PlayerArea.h"

#include <string>
#include <utility>

namespace world {

using eng::Vector3;

// The order matters inside as well: the model and its grip points come before `BuildWeapons`,
// which looks the grips up by name and hangs the weapons on them. The returned player has no HUD
// references yet; its `GunIK` gets them in `WireHud`.
eng::GameObject& PlayerBuilder::Build(eng::Scene& scene) {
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
    // The centre is half the height: 0.9 - 0.9 = 0 and 0.9 + 0.9 = 1.8, so the capsule runs from
    // the player's origin at the feet to 1.8 above it. Change height and centre together, or the
    // figure sinks or floats.
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    auto* body = player.AddComponent<eng::Rigidbody>();
    body->SetMass(70.0f);
    // Keeps collisions from tipping the upright capsule over.
    body->SetFreezeRotation(true);
    scene.CreateGameObject("PlayerPos", &player.GetTransform());
    PlayerArea::Build(player);
    BulletLauncher::Build(scene, player);

    // The character walks along the stick, jumps on the jump button, crouches on the crouch button and
    // takes the boarding walk's flags from the controller.
    auto* character = player.AddComponent<eng::ThirdPersonCharacter>();
    // These lambdas read the flags each time they are called, so a change made during boarding
    // counts at the next call. Either flag alone is enough to skip the ground check.
    character->SkipGroundCheck = [] {
        return game::flags::GUIControls::EnterCar || game::flags::GUIControls::SetEnterPosY;
    };
    character->AnimationDrivesVelocity = [] { return game::flags::GUIControls::ExitCar; };
    auto* control = player.AddComponent<eng::ThirdPersonUserControl>();
    // The control receives addresses, not values, and so works on the same static members as the
    // other scripts. `EnterCar`, for example, serves both as `BoardingFlag` here and in the ground
    // check above. Being static, the members outlive the player.
    control->StickInput = &game::flags::ControlScript::Input;
    control->JumpRequest = &game::flags::GUIControls::Jump;
    control->CrouchRequest = &game::flags::GunIK::CrouchClicked;
    control->Crouching = &game::flags::GunIK::Crouching;
    control->CrouchStarted = &game::flags::GunIK::SetCrouch;
    control->CrouchEnded = &game::flags::GunIK::ResetCrouch;
    control->CanResetPlayer = &game::flags::GUIControls::CanResetPlayer;
    control->BoardingFlag = &game::flags::GUIControls::EnterCar;
    control->ResetPlayer = &game::flags::GUIControls::ResetPlayer;
    return player;
}

// Adds `GunIK` and fills in what can be known without a HUD: grips, weapon models, hand points and
// the two prefabs for bullet hits. `WireHud` later fetches this same component, so it has to exist
// by then.
void PlayerBuilder::BuildWeapons(eng::Scene& scene, eng::GameObject& player) {
    auto* guns = player.AddComponent<game::GunIK>();
    eng::GameObject* grip = scene.FindIncludingInactive("OriginalGP");
    guns->OriginalGP = grip;
    guns->ReloadGP = scene.FindIncludingInactive("ReloadGP");
    guns->ReloadClip = scene.FindIncludingInactive("ReloadClip");
    // Without the grip the weapons hang on the player itself, so the model builder still gets a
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
        // The position is local to `hold`. The index must follow the numbering of `AimPosition`: 0
        // pistol, 1 M4, 2 AK. Swapping two entries would start a weapon in another one's pose.
        weapon->GetTransform().SetLocalPosition(game::GunIK::AimPosition(index));
    }
    // The pistol is in hand at first; the rifles wait, hidden, until they are bought and chosen.
    m4.root->SetActive(false);
    ak.root->SetActive(false);
    // The prefab stores a function that builds the mark. It captures nothing and takes the scene
    // as an argument, so it keeps no reference to this call's locals.
    guns->BulletHit = std::make_shared<eng::Prefab>("BulletHit", [](eng::Scene& s) {
        eng::GameObject* mark = s.CreateGameObject("BulletHit");
        eng::GameObject* decal = s.CreateGameObject("Decal", &mark->GetTransform());
        // The small offset is on the child, so it turns with the mark, and whoever places the mark
        // can set its position without allowing for it.
        decal->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.01f));
        decal->AddComponent<eng::MeshFilter>(eng::PrimitiveMesh::Box(Vector3(0.08f, 0.08f, 0.005f)));
        decal->AddComponent<eng::MeshRenderer>(BulletMarkMaterial())->SetCastShadows(false);
        return mark;
    });
    guns->HitAudio = std::make_shared<eng::Prefab>("HitAudio", [](eng::Scene& s) {
        eng::GameObject* sound = s.CreateGameObject("HitAudio");
        auto* source = sound->AddComponent<eng::AudioSource>();
        source->SetClip(eng::SoundBank::Get("BulletHit"));
        source->SetSpatialBlend(1.0f);
        source->SetPlayOnAwake(true);
        // Although set to play on awake, the source leaves here disabled; an instance is fully
        // configured but stays off until other code enables it.
        source->SetEnabled(false);
        return sound;
    });
}

// One material, made on first use, is shared by all marks; changing its colour would recolour
// those already in the scene.
std::shared_ptr<eng::Material> PlayerBuilder::BulletMarkMaterial() {
    static const auto material = std::make_shared<eng::Material>(
        "Bullet mark", eng::Color(0.08f, 0.08f, 0.08f, 1.0f), eng::Shader::Find("Unlit"));
    return material;
}

// Does nothing if there is no "Player". Call it once: each call adds another `CarEnterExit` and
// another "AimPoint". The player must come from `Build`, since the `GunIK` fetched here is the one
// `BuildWeapons` added.
void PlayerBuilder::WireHud(eng::Scene& scene, eng::GameObject& controller, const HudRefs& hud) {
    if (eng::GameObject* player = scene.FindIncludingInactive("Player")) {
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
            // A child of the camera, so the point stays 20 units along the camera's forward axis
            // however the view turns. With the camera unrotated at (0, 2, 0), it lies at (0, 2,
            // 20). Without a camera `lookObj` is left as it was.
            look.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 20.0f));
            guns->lookObj = &look.GetTransform();
        }
    }
}

// Resolves everything by name, once. A name that matches nothing leaves a null reference and
// raises no error here, so renaming a place or dialog elsewhere means changing its string here
// too.
void PlayerBuilder::AddSaveGame(eng::Scene& scene, eng::GameObject& player) {
    // Inactive objects are included, so a dialog that is closed at this moment is still found. The
    // helpers capture by reference and are used only within this call.
    const auto object = [&scene](const std::string& name) { return scene.FindIncludingInactive(name); };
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
    if (eng::GameObject* owned = object("OwnedCars")) {
        eng::Transform& cars = owned->GetTransform();
        // Child order under "OwnedCars" decides which car is which, so reordering the children
        // swaps the cars. With two children, `Car1` and `Car2` are set and `Car3` is null; the
        // count check keeps `GetChild` within range.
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
    // Each dialog is wired as its panel, its texts and its yes and no buttons; the panel is kept
    // as an object, the others as components.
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

} // namespace world
