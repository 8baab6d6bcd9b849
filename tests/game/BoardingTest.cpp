// Getting into a parked car through the door sequence, driving it, and getting out again.
#include "cameras/CameraOrbit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/kits/ThirdPersonUserControl.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ControlScript.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "vehicles/CarScript.h"
#include "world/GameLayers.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

class BoardingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world::GameLayers::Define();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& ground = *scene.CreateGameObject("Roads");
            ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            ground.AddComponent<eng::BoxCollider>()->SetSize(Vector3(200, 1, 200));

            const world::CarParts parts = world::CarModel::Build(scene, world::CarStyle::Parked(0));
            car = parts.root;
            car->AddComponent<CarScript>();
            // As in the city: the door spot is found by rays but bumps into nothing.
            car->GetTransform().Find("EnterPos")->GetGameObject().SetLayer(world::GameLayers::Markers);
            car->AddComponent<eng::VehicleController>()->SetEnabled(false);

            player = scene.CreateGameObject("Player");
            player->SetTag("Player");
            player->GetTransform().SetPosition(car->GetTransform().Find("EnterPos")->Position() +
                                               Vector3(-3, 0, 0));
            eng::HumanoidRig::Build(*player);
            player->AddComponent<eng::Animator>();
            auto* capsule = player->AddComponent<eng::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter(Vector3(0, 0.9f, 0));
            auto* body = player->AddComponent<eng::Rigidbody>();
            body->SetMass(70);
            body->SetFreezeRotation(true);
            player->AddComponent<eng::ThirdPersonCharacter>()->SkipGroundCheck = [] {
                return GUIControls::EnterCar || GUIControls::SetEnterPosY;
            };
            auto* control = player->AddComponent<eng::ThirdPersonUserControl>();
            control->StickInput = &ControlScript::Input;
            control->CanResetPlayer = &GUIControls::CanResetPlayer;
            control->BoardingFlag = &GUIControls::EnterCar;
            control->ResetPlayer = &GUIControls::ResetPlayer;
            scene.CreateGameObject("PlayerPos", &player->GetTransform());

            eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<eng::Camera>();
            camera.AddComponent<CameraOrbit>()->Target = &player->GetTransform();
            camera.AddComponent<eng::VehicleCamera>()->SetEnabled(false);

            eng::GameObject& gui = *scene.CreateGameObject("GUIControls");
            controller = gui.AddComponent<GUIControls>();
            eng::GameObject& button = *scene.CreateGameObject("SwitchCarNewX", &gui.GetTransform());
            button.AddComponent<eng::RectTransform>();
            button.AddComponent<eng::RawImage>();
            controller->SwitchCarNewX = button.AddComponent<eng::Button>();
            controller->Player = player;
            controller->PlayerCamera = &camera;
            controller->PlayerPos = scene.FindIncludingInactive("PlayerPos");
            controller->DrivingControls = scene.CreateGameObject("DrivingControls");
            controller->PlayerControls = scene.CreateGameObject("PlayerControls");
        });
        world.StepSeconds(1.0f);
        GUIControls::CurrentPlayer = car;
    }

    test::TestWorld world;
    eng::GameObject* car = nullptr;
    eng::GameObject* player = nullptr;
    GUIControls* controller = nullptr;
};

TEST_F(BoardingTest, TheButtonWalksThePlayerInAndOutOfTheCar) {
    const Vector3 parked = car->GetTransform().Position();
    controller->SwitchCarNewX->Click();
    world.StepSeconds(2.0f);
    EXPECT_LT(Vector3::Distance(car->GetTransform().Position(), parked), 0.05f)
        << "the walk to the door leaves the car be";
    EXPECT_TRUE(GUIControls::EnterCar);
    EXPECT_EQ(player->GetTransform().Parent(), &car->GetTransform())
        << "the player rides with the car at once";
    world.StepSeconds(12.0f);
    EXPECT_FALSE(GUIControls::EnterCar);
    EXPECT_FALSE(GUIControls::PlayerOnly);
    EXPECT_TRUE(GUIControls::VehicleControlling);
    EXPECT_FALSE(player->ActiveSelf()) << "hidden while driving";
    EXPECT_TRUE(car->GetComponent<eng::VehicleController>()->Enabled());
    EXPECT_TRUE(controller->DrivingControls->ActiveSelf());
    EXPECT_FALSE(controller->PlayerControls->ActiveSelf());
    EXPECT_EQ(car->Tag(), "PlayerCar");

    controller->SwitchCarNewX->Click();
    EXPECT_TRUE(GUIControls::ExitCar);
    world.StepSeconds(8.0f);
    EXPECT_FALSE(GUIControls::ExitCar);
    EXPECT_TRUE(GUIControls::PlayerOnly);
    EXPECT_TRUE(player->ActiveSelf());
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(car->GetComponent<eng::VehicleController>()->Enabled());
    EXPECT_TRUE(car->GetComponent<CarScript>()->DroveCar);
    EXPECT_EQ(car->Tag(), "AICars") << "a car the player has left";
    EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), car->GetTransform().Position()), 6.0f);
}

TEST_F(BoardingTest, AStickPushBeforeTheDoorCancelsTheBoarding) {
    controller->SwitchCarNewX->Click();
    world.Step(5);
    ControlScript::Input = Vector3(0, 1, 0);
    world.Step(5);
    ControlScript::Input = Vector3::Zero();
    world.Step(2);
    EXPECT_FALSE(GUIControls::EnterCar);
    EXPECT_FALSE(GUIControls::ResetPlayer) << "the controller has undone the boarding";
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(GUIControls::PlayerOnly);
}

} // namespace
} // namespace game
