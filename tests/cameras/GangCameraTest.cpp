// The overhead camera move on V and back on J.
#include "cameras/GangCamera.h"
#include "cameras/CameraOrbit.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Vector3;

// Key presses send the main camera on a glide to a fixed overhead spot and back again, and the
// tests check the camera's position, its culling mask, the two canvases and the orbit component
// along the way. V starts the glide up and J the return, and each key is ignored while the
// opposite glide is running. The orbit and the gang camera sit on the same object, so the orbit
// has to be off while the glide moves it.
class GangCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        world.Build([this](eng::Scene& scene) {
            eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<eng::Camera>();
            camera.GetTransform().SetPosition(Vector3(5, 2, 5));
            orbit = camera.AddComponent<CameraOrbit>();
            gang = camera.AddComponent<GangCamera>();
            gang->SwitchVelocity = 0.05f;
            gang->Canvas1 = scene.CreateGameObject("HUD");
            gang->Canvas2 = scene.CreateGameObject("Overview");
            gang->Canvas2->SetActive(false);
        });
        world.Step();
    }
    // The key is down for exactly one frame. The release is injected after the step, so the game
    // sees it in the next one.
    void Tap(eng::KeyCode key) {
        eng::Input::InjectKey(key, true);
        world.Step();
        eng::Input::InjectKey(key, false);
    }
    Vector3 CameraAt() const { return gang->MainCamera->GetGameObject().GetTransform().Position(); }

    test::TestWorld world;
    CameraOrbit* orbit = nullptr;
    GangCamera* gang = nullptr;
};

TEST_F(GangCameraTest, VGlidesUpAndJGlidesBackRestoringTheCameras) {
    EXPECT_EQ(gang->MainCamera->CullingMask(), 0xffffffffu);
    Tap(eng::KeyCode::V);
    EXPECT_FALSE(orbit->Enabled());
    // As unsigned bits this is 0xFFFC3FFF: layers 14 to 17 are left out and the others are still
    // drawn.
    EXPECT_EQ(gang->MainCamera->CullingMask(), static_cast<unsigned>(-245761));
    EXPECT_TRUE(gang->Canvas2->ActiveSelf());
    Tap(eng::KeyCode::J);
    EXPECT_FALSE(gang->ReturnCamera) << "J does nothing during the glide up";
    // Twenty seconds leave ample time for the glide to finish, so the exact end position can be
    // checked.
    world.StepSeconds(20.0f);
    EXPECT_FALSE(gang->SwitchCamera);
    EXPECT_EQ(CameraAt(), Vector3(-24, 150, -85));

    Tap(eng::KeyCode::J);
    Tap(eng::KeyCode::V);
    EXPECT_FALSE(gang->SwitchCamera) << "V does nothing during the glide back";
    world.StepSeconds(20.0f);
    EXPECT_FALSE(gang->ReturnCamera);
    EXPECT_EQ(CameraAt(), Vector3(5, 2, 5));
    EXPECT_TRUE(orbit->Enabled()) << "the camera that was on when V was pressed";
    EXPECT_TRUE(gang->Canvas1->ActiveSelf());
    EXPECT_FALSE(gang->Canvas2->ActiveSelf());
}

TEST_F(GangCameraTest, JWithoutAnEarlierVGoesToTheDefaultsAndSwitchesNothingOn) {
    // The orbit is switched off first, so that a return which wrongly turned it on would be
    // noticed.
    orbit->SetEnabled(false);
    Tap(eng::KeyCode::J);
    world.StepSeconds(20.0f);
    EXPECT_EQ(CameraAt(), Vector3(-88.1f, 1, -124.3f));
    EXPECT_FALSE(orbit->Enabled());
}

} // namespace
} // namespace game
