// The zones around the player: car areas, the helicopter pad and the bomb mission's zones.
#include "game/CarEnterExit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "missions/CompleteMissions.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarScript.h"
#include "world/GameLayers.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

// Makes a trigger box, which reports what enters it but blocks nothing. The position is set after
// parenting and in world space, so `at` means the same for a child zone as for a free one.
eng::GameObject& Zone(eng::Scene& scene, const char* name, Vector3 at, Vector3 size,
                      eng::Transform* parent = nullptr) {
    eng::GameObject& zone = *scene.CreateGameObject(name, parent);
    zone.GetTransform().SetPosition(at);
    auto* box = zone.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return zone;
}

/// A car with its boarding zone around x; `exploded` marks a wreck.
CarScript* Car(eng::Scene& scene, const char* name, float x, bool exploded = false) {
    eng::GameObject& car = *scene.CreateGameObject(name);
    car.GetTransform().SetPosition(Vector3(x, 0, 0));
    auto* script = car.AddComponent<CarScript>();
    script->DidExplode = exploded;
    // Six units wide, so it reaches three to each side of the car. The name matters:
    // `CarEnterExit` is given no other link to this zone.
    Zone(scene, "EnterArea", Vector3(x, 0, 0), Vector3(6, 2, 6), &car.GetTransform());
    return script;
}

// Lays the zones out along the x axis, so a test picks a situation with a single number: cars at 0
// and 4, a wreck at 30, the helicopter pad at 60, the bomb mission's zones at 80, and open space
// at 100.
class CarEnterExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& gui = *scene.CreateGameObject("GUIControls");
            controller = gui.AddComponent<GUIControls>();
            eng::GameObject& button = *scene.CreateGameObject("SwitchCarNewX", &gui.GetTransform());
            button.AddComponent<eng::RectTransform>();
            button.AddComponent<eng::RawImage>();
            controller->SwitchCarNewX = button.AddComponent<eng::Button>();

            player = scene.CreateGameObject("Player");
            // Outside every zone, so each test starts with nothing entered.
            player->GetTransform().SetPosition(Vector3(100, 0, 0));
            player->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
            // Kinematic, because there is no ground here to stand on and the tests alone should
            // move the player.
            player->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
            zones = player->AddComponent<CarEnterExit>();
            zones->GuiObject = &gui;
            zones->HelicopterText = scene.CreateGameObject("HelicopterText")->AddComponent<eng::Text>();

            // The areas span -3 to 3 and 1 to 7, so they overlap between 1 and 3.
            first = Car(scene, "Car", 0);
            second = Car(scene, "Car", 4);
            Car(scene, "Wreck", 30, true);
            Zone(scene, "HelicopterArea", Vector3(60, 0, 0), Vector3(10, 4, 10));
            Zone(scene, "DangerZone", Vector3(80, 0, 0), Vector3(10, 4, 10));
            // Lies within the danger zone: 78 to 82 inside 75 to 85.
            Zone(scene, "BombZone", Vector3(80, 0, 0), Vector3(4, 4, 4));
        });
        // One frame lets the components start, which is when the button gets hidden.
        world.Step();
    }

    // Jumps straight to x without touching the zones on the way, then gives the physics and the
    // scripts two frames to notice what was left and entered.
    void MoveTo(float x) {
        player->GetTransform().SetPosition(Vector3(x, 0, 0));
        world.Step(2);
    }
    // The button counts as shown when its image is enabled; its object may stay active while
    // hidden.
    bool ButtonShown() const { return controller->SwitchCarNewX->GetComponent<eng::RawImage>()->Enabled(); }

    test::TestWorld world;
    eng::GameObject* player = nullptr;
    CarEnterExit* zones = nullptr;
    GUIControls* controller = nullptr;
    CarScript* first = nullptr;
    CarScript* second = nullptr;
};

// Follows the selection through two overlapping areas. The player's own `CurrentPlayer` and the
// controller's are checked apart, because leaving an area clears the first and keeps the second.
TEST_F(CarEnterExitTest, OverlappingCarAreasHandOverWithinASecond) {
    EXPECT_FALSE(ButtonShown()) << "hidden at start-up";
    MoveTo(-1);
    EXPECT_EQ(GUIControls::CurrentPlayer.Get(), &first->GetGameObject());
    EXPECT_TRUE(ButtonShown());
    // In both areas at once; the later entry wins.
    MoveTo(2);
    EXPECT_EQ(GUIControls::CurrentPlayer.Get(), &second->GetGameObject()) << "entering the second selects it";
    // Beyond the first area's edge at 3 but still inside the second, which ends at 7. The exit
    // clears the selection although the car being left was not the selected one.
    MoveTo(5.5f);
    EXPECT_FALSE(ButtonShown()) << "leaving the first hides the button";
    EXPECT_EQ(zones->CurrentPlayer.Get(), nullptr);
    EXPECT_EQ(GUIControls::CurrentPlayer.Get(), &second->GetGameObject())
        << "the controller keeps the last car";
    // No movement here: the button can only come back through the ongoing stay in the second area,
    // as no new entry happens.
    world.Step(2);
    EXPECT_TRUE(ButtonShown()) << "the stay inside the second area selects it again";
    EXPECT_EQ(zones->CurrentPlayer.Get(), &second->GetGameObject());

    MoveTo(30);
    EXPECT_EQ(zones->CurrentPlayer.Get(), nullptr) << "a wreck is never selected";
}

TEST_F(CarEnterExitTest, TheHelicopterPadIsLockedUntilTheSeventhMission) {
    // The mission number is static, so the test sets the one it needs before entering the pad.
    CompleteMissions::CurrentMission = 6;
    MoveTo(60);
    EXPECT_TRUE(CarEnterExit::HelicopterAreaEntered);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(zones->HelicopterText->Enabled());
    EXPECT_EQ(zones->HelicopterText->GetText(), "Complete mission 8 to unlock the helicopter.");
    // One second of the text's three is used up before the player leaves and comes back.
    world.StepSeconds(1.0f);
    MoveTo(100);
    EXPECT_FALSE(CarEnterExit::HelicopterAreaEntered);
    MoveTo(60);
    // About 2.7 seconds since the first entry plus a few frames, so the text is still up. The next
    // 0.4 seconds carry it past 3; a countdown restarted on re-entry would have had roughly a
    // second left.
    world.StepSeconds(1.7f);
    EXPECT_TRUE(zones->HelicopterText->Enabled());
    world.StepSeconds(0.4f);
    EXPECT_FALSE(zones->HelicopterText->Enabled()) << "re-entering keeps the first countdown of 3 seconds";

    // Leaves first, so that the pad is entered afresh with the new mission number.
    MoveTo(100);
    CompleteMissions::CurrentMission = 7;
    MoveTo(60);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(CarEnterExit::StartHelicopterText);
}

TEST_F(CarEnterExitTest, TheBombZonesRaiseTheCountdownAndLeavingKeepsIt) {
    MoveTo(80);
    EXPECT_TRUE(CarEnterExit::InDangerZone);
    EXPECT_TRUE(CarEnterExit::InBombZone);
    EXPECT_TRUE(CarEnterExit::StartTextCountdown);
    // Past the bomb zone's edge at 82 but short of the danger zone's at 85, so only one of the two
    // flags drops.
    MoveTo(84);
    EXPECT_FALSE(CarEnterExit::InBombZone);
    EXPECT_TRUE(CarEnterExit::InDangerZone);
    MoveTo(100);
    EXPECT_FALSE(CarEnterExit::InDangerZone);
    EXPECT_TRUE(CarEnterExit::StartTextCountdown);
}

} // namespace
} // namespace game

namespace game {
namespace {

// The same selection with a car built by `CarModel`, whose own boarding area and layers are used
// in place of the hand-made zone. There is no `GUIControls` object in this scene; the result is
// read from its static `CurrentPlayer`.
TEST(CarEnterExitModelTest, WalkingIntoARealCarsAreaSelectsIt) {
    GameValues::RegisterAll();
    world::GameLayers::Define();
    test::TestWorld world;
    eng::GameObject* car = nullptr;
    eng::GameObject* player = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject& ground = *scene.CreateGameObject("Roads");
        ground.GetTransform().SetPosition(eng::Vector3(0, -0.5f, 0));
        ground.AddComponent<eng::BoxCollider>()->SetSize(eng::Vector3(100, 1, 100));
        car = world::CarModel::Build(scene, world::CarStyle::Parked(0)).root;
        car->AddComponent<CarScript>();
        player = scene.CreateGameObject("Player");
        player->SetLayer(world::GameLayers::Player);
        // Well to the side of the car and slightly above the ground, so the capsule does not start
        // inside the floor.
        player->GetTransform().SetPosition(eng::Vector3(-8, 0.1f, 0));
        auto* capsule = player->AddComponent<eng::CapsuleCollider>();
        capsule->SetCenter(eng::Vector3(0, 0.9f, 0));
        player->AddComponent<eng::Rigidbody>()->SetFreezeRotation(true);
        player->AddComponent<CarEnterExit>();
    });
    world.StepSeconds(2.0f);
    // The player is set down beside the car in one jump, then half a second passes for the area to
    // report the entry.
    player->GetTransform().SetPosition(eng::Vector3(-1.8f, 0.1f, 0));
    world.StepSeconds(0.5f);
    EXPECT_EQ(GUIControls::CurrentPlayer.Get(), car);
}

} // namespace
} // namespace game
