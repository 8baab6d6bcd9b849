// The weapons: firing rhythm, reloads, the ammunition offer, switching, damage and bullet marks.
#include "combat/GunIK.h"
#include "economy/GunStoreScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarScript.h"
#include "world/GameLayers.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

// Fires, reloads, buys and switches weapons in a small scene with one player, a camera, a car and
// a few buttons, then reads the outcome from ammunition counts, labels, coins and bullet marks.
// The tests set fields or click buttons and let the world step where time matters. Ammunition,
// clips, aiming and coins are static, so they do not belong to the fixture's objects; the tests
// rely on SetUp leaving a pistol with 10 rounds and 3 clips. Shots leave along +Z, where the car
// or a wall stands in the way.
eng::GameObject* MakeWeapon(eng::Scene& scene, eng::GameObject& parent, const std::string& name) {
    eng::GameObject& weapon = *scene.CreateGameObject(name, &parent.GetTransform());
    weapon.AddComponent<eng::AudioSource>();
    scene.CreateGameObject("Reload Sound", &weapon.GetTransform())->AddComponent<eng::AudioSource>();
    weapon.AddComponent<eng::BoxCollider>()->SetEnabled(false);
    return &weapon;
}

// The text sits on a child and not on the button's own object, which is why the offer test looks
// for the label among the button's children.
eng::Button* MakeButton(eng::Scene& scene, eng::GameObject& parent, const std::string& name) {
    eng::GameObject& object = *scene.CreateGameObject(name, &parent.GetTransform());
    object.AddComponent<eng::RectTransform>();
    auto* button = object.AddComponent<eng::Button>();
    scene.CreateGameObject("Label", &object.GetTransform())->AddComponent<eng::Text>();
    return button;
}

/// The player at the origin facing +Z with the three weapons, the camera at eye height looking the same
/// way, a car's body collider 10 units ahead and a wall on the "Cars" layer or another layer behind it.
class GunIKTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world::GameLayers::Define();
        // The store is emptied before the scene is built, so nothing an earlier test saved is
        // there when the components start.
        eng::Store::Instance().DeleteAll();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<eng::Camera>();
            // The camera's height equals that of the car body's centre and of the walls, so a
            // level shot along +Z meets them in the middle.
            camera.GetTransform().SetPosition(Vector3(0, 1.5f, 0));

            eng::GameObject& player = *scene.CreateGameObject("Player");
            eng::GameObject& grip = *scene.CreateGameObject("OriginalGP", &player.GetTransform());
            eng::GameObject& reloadGrip = *scene.CreateGameObject("ReloadGP", &player.GetTransform());
            guns = player.AddComponent<GunIK>();
            guns->Pistol = MakeWeapon(scene, grip, "Pistol");
            guns->M4 = MakeWeapon(scene, grip, "M4");
            guns->AK = MakeWeapon(scene, grip, "AK");
            guns->OriginalGP = &grip;
            guns->ReloadGP = &reloadGrip;
            eng::GameObject& hud = *scene.CreateGameObject("HUD");
            guns->AmmoText =
                scene.CreateGameObject("AmmoText", &hud.GetTransform())->AddComponent<eng::Text>();
            guns->BuyAmmo = scene.CreateGameObject("BuyAmmo", &hud.GetTransform());
            guns->BuyAmmoText =
                scene.CreateGameObject("BuyAmmoText", &hud.GetTransform())->AddComponent<eng::Text>();
            guns->BuyAmmoYes = MakeButton(scene, *guns->BuyAmmo, "BuyAmmoYes");
            guns->BuyAmmoNo = MakeButton(scene, *guns->BuyAmmo, "BuyAmmoNo");
            // The offer starts hidden, so a test that finds it active knows the reload click
            // opened it.
            guns->BuyAmmo->SetActive(false);
            guns->ReloadButton = MakeButton(scene, hud, "ReloadButton");
            // Copies carry the prefab's name with "(Clone)" added, and Marks() counts by that full
            // name; renaming the prefab here would leave it counting nothing.
            guns->BulletHit = std::make_shared<eng::Prefab>(
                "BulletHole", [](eng::Scene& s) { return s.CreateGameObject("BulletHole"); });

            car = scene.CreateGameObject("Car")->AddComponent<CarScript>();
            eng::GameObject& body =
                *scene.CreateGameObject("CarCollider", &car->GetGameObject().GetTransform());
            // A box one unit deep centred at 10.5 has its near face at 10, the distance the tests
            // speak of.
            body.GetTransform().SetPosition(Vector3(0, 1.5f, 10.5f));
            // The same number as in the bullet mark cases, where layer 11 takes no mark.
            body.SetLayer(11);
            body.AddComponent<eng::BoxCollider>();
        });
        world.Step();
        // Set after the first frame, so every test begins aiming; the one that needs the opposite
        // clears it itself.
        GunIK::IsAiming = true;
    }

    // Counts the marks in the whole scene, so the number grows over a test and has to be compared
    // with a running total.
    int Marks() const {
        int count = 0;
        for (const auto& object : world.GetScene().Objects()) {
            count += object->Name() == "BulletHole(Clone)" ? 1 : 0;
        }
        return count;
    }

    // The framework makes a new fixture for each test, so the world and the objects in it are not
    // shared, unlike the static counts.
    test::TestWorld world;
    GunIK* guns = nullptr;
    CarScript* car = nullptr;
};

TEST_F(GunIKTest, HoldingFireShootsOncePerIntervalOnlyWhileAimingAndNotReloading) {
    GunIK::GunButtonClicked = true;
    GunIK::IsAiming = false;
    world.StepSeconds(1.0f);
    EXPECT_EQ(GunIK::PistolAmmo, 10) << "not aiming: nothing fires";
    GunIK::IsAiming = true;
    // At 0.015 s a frame, 13 frames make 0.195 s and the 14th passes 0.2 s. Two shots therefore
    // need about 28 frames and a third about 42, so 40 frames leave room for two and not for
    // three.
    world.Step(40, 0.015f); // 0.6 s of pistol: a shot each time 0.2 s have run down
    EXPECT_EQ(GunIK::PistolAmmo, 10 - 2);
    EXPECT_FLOAT_EQ(car->CarTotals, 100 - 2 * 10) << "each pistol round takes 10 off the car 10 units away";
    // Rounds in the weapon come first and clips second: two rounds are gone from 10 and no clip
    // has been spent.
    EXPECT_EQ(guns->AmmoText->GetText(), "8/3");
    EXPECT_EQ(Marks(), 0) << "no bullet marks on the Cars layer";

    GunIK::GunButtonClicked = false;
    // The pause lets a shot that was already counting down go off before the count is read into
    // `before`; otherwise it could be mistaken for one fired during the reload.
    world.StepSeconds(0.5f);
    GunIK::Reloading = true;
    GunIK::GunButtonClicked = true;
    const int before = GunIK::PistolAmmo;
    world.StepSeconds(0.5f);
    EXPECT_EQ(GunIK::PistolAmmo, before) << "reloading: nothing fires";
}

TEST_F(GunIKTest, TheLastCartridgeStartsAReloadThatSpendsAClipAndTakesTwoSeconds) {
    GunIK::PistolAmmo = 1;
    // Starting the timer directly gives a single shot without holding the button.
    guns->StartPistolTimer = true;
    world.StepSeconds(0.25f);
    EXPECT_EQ(GunIK::PistolAmmo, 10) << "the reload starts in the frame of the last shot";
    EXPECT_EQ(GunIK::PistolClips, 2);
    EXPECT_TRUE(GunIK::Reloading);
    // The shot falls about 0.2 s into the first wait of 0.25 s, so after 1.9 s more the reload has
    // run for about 1.95 s and is still on. Another 0.2 s takes it to about 2.15 s, past its two
    // seconds. The rounds are back from the start; only the flag waits.
    world.StepSeconds(1.9f);
    EXPECT_TRUE(GunIK::Reloading);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(GunIK::Reloading);

    GunStoreScript::TargetEntered = true;
    guns->ReloadButton->Click();
    EXPECT_EQ(GunIK::PistolClips, 2) << "the range spares pistol clips";
}

TEST_F(GunIKTest, AnEmptyWeaponOffersAmmunitionAtItsPrice) {
    struct Case {
        int gun;
        int money;
        const char* yesLabel;
        int ammo, clips;
    };
    // The first two cases can pay: 5000 coins become 4000 after the pistol's price and 2000 after
    // the other weapon's. In the third, 2000 is short of 3000, so coins and ammunition stay as
    // they are.
    const Case cases[] = {{0, 5000, "Yes", 10, 2}, {2, 5000, "Yes", 30, 2}, {2, 2000, "Get Coins", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        guns->GunInt = c.gun;
        // Both rounds and clips must be zero, since with a clip left the button would reload
        // instead of opening the offer.
        GunIK::PistolAmmo = GunIK::PistolClips = GunIK::AKAmmo = GunIK::AKClips = 0;
        GUIControls::TotalCoins = c.money;
        GUIControls::ShowWatchVideo = false;
        guns->ReloadButton->Click();
        // The prices are written out here and not read from the component, so a change of price
        // has to be made in both places.
        const int price = c.gun == 0 ? 1000 : 3000;
        EXPECT_TRUE(guns->BuyAmmo->ActiveSelf());
        // Time stands still while the offer is open, so the checks follow the clicks directly with
        // no step between them.
        EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
        EXPECT_EQ(guns->BuyAmmoText->GetText(), "Buy ammo for $" + std::to_string(price) + "?");
        EXPECT_EQ(guns->BuyAmmoYes->GetGameObject().GetComponentInChildren<eng::Text>()->GetText(),
                  c.yesLabel);
        guns->BuyAmmoYes->Click();
        const int ammo = c.gun == 0 ? GunIK::PistolAmmo : GunIK::AKAmmo;
        const int clips = c.gun == 0 ? GunIK::PistolClips : GunIK::AKClips;
        EXPECT_EQ(ammo, c.ammo);
        EXPECT_EQ(clips, c.clips);
        const bool paid = c.money >= price;
        EXPECT_EQ(GUIControls::TotalCoins, paid ? c.money - price : c.money);
        EXPECT_EQ(GUIControls::ShowWatchVideo, !paid) << "too little money turns into the video offer";
        EXPECT_EQ(guns->BuyAmmo->ActiveSelf(), !paid);
        // When the purchase failed, the offer is still open, and this click is what sets time
        // running again. After a paid one it must leave time running, so each case ends at normal
        // speed.
        guns->BuyAmmoNo->Click();
        EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    }
}

TEST_F(GunIKTest, TheWeaponButtonCyclesThroughOwnedWeaponsOnly) {
    struct Case {
        bool m4, ak;
        std::vector<int> order;
    };
    // Each list gives the weapon expected after each click, starting from 0. With only the third
    // weapon owned the clicks go 2, 0, 2, passing over 1; with neither owned the number stays 0.
    const Case cases[] = {
        {false, false, {0, 0}}, {false, true, {2, 0, 2}}, {true, false, {1, 0}}, {true, true, {1, 2, 0}}};
    for (const Case& c : cases) {
        guns->GunInt = 0;
        GunIK::OwnWeapon2 = c.m4;
        GunIK::OwnWeapon3 = c.ak;
        for (int expected : c.order) {
            guns->OnWeaponClick();
            EXPECT_EQ(guns->GunInt, expected);
        }
    }
    guns->GunInt = 0;
    GunIK::OwnWeapon2 = false;
    GunIK::OwnWeapon3 = true;
    guns->OnWeaponClick();
    EXPECT_TRUE(guns->AK->ActiveSelf());
    EXPECT_FALSE(guns->Pistol->ActiveSelf()) << "only the weapon in hand shows";
}

TEST_F(GunIKTest, BulletMarksGoOnWallsButNeverOnPeopleCarsOrWeapons) {
    struct Case {
        int layer;
        bool marked;
    };
    // The car stands nearer than the wall and would stop the shots, so it is switched off.
    car->GetGameObject().SetActive(false);
    int expected = 0;
    // The total expected runs 1, 1, 1, 1, 1, 2 over the six layers. Six shots fit in the pistol's
    // 10 rounds, so no reload comes between them.
    for (const Case c :
         {Case{0, true}, Case{8, false}, Case{9, false}, Case{10, false}, Case{11, false}, Case{18, true}}) {
        SCOPED_TRACE(c.layer);
        eng::GameObject& wall = *world.GetScene().CreateGameObject("Wall");
        wall.SetLayer(c.layer);
        wall.GetTransform().SetPosition(Vector3(0, 1.5f, 20));
        wall.AddComponent<eng::BoxCollider>()->SetSize(Vector3(10, 10, 1));
        world.Step();
        guns->StartPistolTimer = true;
        // Long enough for the 0.2 s timer to run out once, so each wall receives a single shot.
        world.StepSeconds(0.25f);
        expected += c.marked ? 1 : 0;
        EXPECT_EQ(Marks(), expected);
        eng::Object::Destroy(&wall);
        // The step lets the destruction take effect before the next wall is put in the same place;
        // otherwise the next shot could strike the old wall with the old layer.
        world.Step();
    }
}

} // namespace
} // namespace game
