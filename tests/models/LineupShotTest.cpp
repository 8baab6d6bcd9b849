// Draws every car style side by side off-screen, saves the picture and checks each model shows up.
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"
#include "world/models/CarModel.h"
#include "world/models/HelicopterModel.h"
#include "world/models/ModelCache.h"
#include "world/models/PersonModel.h"
#include "world/models/WeaponModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One size serves the device, the screen, the rendering and the read-back. Difference also relies
// on it to turn a projected point into a pixel of the image.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Sets up a device, a renderer and a scene with ground, light and camera, then offers the three
// steps of a picture test: aim with Look, take an image with Draw, compare two images at a world
// point with Difference. The scene and camera pointers don't own anything; they stay valid until
// the destructor unloads the scene.
struct Shot {
    std::unique_ptr<eng::GraphicsDevice> device;
    test::TestWorld world;
    eng::Scene* scene = nullptr;
    eng::Camera* camera = nullptr;

    Shot() {
        // Both settings are global, so they are put back first; otherwise values left by an
        // earlier test in the same process could change the picture.
        eng::QualitySettings::Reset();
        eng::RenderSettings::Reset();
        eng::GraphicsDeviceOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        std::string error;
        device = eng::GraphicsDevice::Create(options, error);
        // Fatal gtest assertions can't be used in a constructor, so failures during setup are
        // recorded with EXPECT and the error text is added to the message.
        EXPECT_NE(device, nullptr) << error;
        eng::Screen::SetSize(kWidth, kHeight);
        EXPECT_TRUE(eng::Renderer::Instance().Initialise(error)) << error;
        scene = &world.Build([](eng::Scene&) {});
        eng::GameObject* ground = scene->CreateGameObject("Ground");
        ground->GetTransform().SetLocalScale({200.0f, 1.0f, 200.0f});
        // The box is 1 high, so lowering its centre by 0.5 puts the top face at y = 0, the height
        // at which the models are placed.
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<eng::MeshFilter>(eng::PrimitiveMesh::Box());
        ground->AddComponent<eng::MeshRenderer>(world::ModelCache::MaterialFor({0.36f, 0.37f, 0.38f, 1.0f}));
        eng::GameObject* sun = scene->CreateGameObject("Sun");
        sun->GetTransform().SetEulerAngles({50.0f, -35.0f, 0.0f});
        sun->AddComponent<eng::Light>();
        eng::GameObject* eye = scene->CreateGameObject("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<eng::Camera>();
    }
    ~Shot() {
        // The scene goes first, while the device still exists, and the device after it. Left to
        // the members' own destruction this order would not be spelled out.
        eng::SceneManager::UnloadActive();
        device.reset();
    }
    void Look(const eng::Vector3& from, const eng::Vector3& at) {
        // The position has to be set before LookAt, which works out the direction from where the
        // camera stands.
        camera->GetTransform().SetPosition(from);
        camera->GetTransform().LookAt(at);
    }
    // Renders the scene as it is now and reads the result back, so an image keeps its content when
    // models are added later.
    eng::Image Draw() {
        eng::Renderer::Instance().RenderFrame(*scene, kWidth, kHeight);
        return eng::Renderer::Instance().ReadScreen(kWidth, kHeight);
    }
    // Projects the point with the camera's current pose and adds up the red, green and blue
    // differences of the two images at that pixel. Both images must have been drawn from that same
    // pose, or the pixel doesn't belong to the point.
    int Difference(const eng::Image& image, const eng::Vector3& world, const eng::Image& empty) const {
        const eng::Vector3 s = camera->WorldToScreenPoint(world);
        // Clamping keeps a point outside the view from reading past the image; it samples the
        // nearest border pixel.
        const int x = std::clamp(static_cast<int>(s.x), 0, kWidth - 1);
        // Screen points count y from the bottom and image rows from the top, so the row is
        // flipped: y = 0 gives row 719 and y = 719 gives row 0.
        const int y = std::clamp(kHeight - 1 - static_cast<int>(s.y), 0, kHeight - 1);
        const auto a = image.GetPixel(x, y);
        const auto b = empty.GetPixel(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};

// Collects the styles in a fixed order, traffic cars first, then garage cars, the mission car and
// the buggy. Both numbered series start at 1. The position in this list decides a car's place in
// the line-up and its number in a failure message.
std::vector<world::CarStyle> AllCars() {
    std::vector<world::CarStyle> styles;
    for (int i = 1; i <= world::CarStyle::cTrafficCount; ++i) {
        styles.push_back(world::CarStyle::Traffic(i));
    }
    for (int i = 1; i <= 3; ++i) {
        styles.push_back(world::CarStyle::Garage(i));
    }
    styles.push_back(world::CarStyle::Mission1Car());
    styles.push_back(world::CarStyle::Buggy());
    return styles;
}

// Takes a picture of the bare ground, adds the models, takes another from the same spot and
// expects the pixel at each recorded centre to have changed.
TEST(LineupShot, EveryModelShowsAgainstTheGround) {
    Shot shot;
    const std::vector<world::CarStyle> styles = AllCars();
    // Two rows of cars facing the camera at an angle, the helicopter behind them and people in front.
    shot.Look({-2.0f, 9.0f, 21.0f}, {0.0f, 0.6f, 0.0f});
    // This has to come before the first model is built, since it is the background the line-up is
    // compared with.
    const eng::Image empty = shot.Draw();
    std::vector<eng::Vector3> centres;
    for (size_t i = 0; i < styles.size(); ++i) {
        const world::CarParts car = world::CarModel::Build(*shot.scene, styles[i]);
        const size_t row = i < 6 ? 0 : 1;
        const size_t column = row == 0 ? i : i - 6;
        // Columns are 3.3 apart from x = -9. Car 5 ends the front row at 7.5, and car 6 starts the
        // back row at -9 again with z = -2.
        const eng::Vector3 at{static_cast<float>(column) * 3.3f - 9.0f, 0.0f, row == 0 ? 4.0f : -2.0f};
        car.root->GetTransform().SetPositionAndRotation(at, eng::Quaternion::Euler(0.0f, -25.0f, 0.0f));
        // Cars 0, 4, 8 and so on stand with the door open, so the picture shows both states.
        car.door->SetLocalEulerAngles({0.0f, i % 4 == 0 ? 45.0f : 0.0f, 0.0f});
        // The sample point is raised from the ground into the car's body, because the origin lies
        // at ground level.
        centres.push_back(at + eng::Vector3{0.0f, 0.7f, 0.0f});
    }
    const world::HelicopterParts heli = world::HelicopterModel::Build(*shot.scene);
    heli.root->GetTransform().SetPositionAndRotation({4.0f, 0.0f, -9.0f},
                                                     eng::Quaternion::Euler(0.0f, 130.0f, 0.0f));
    heli.mainRotor->GetTransform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    centres.push_back({4.0f, 1.5f, -9.0f});
    for (int p = 0; p < 6; ++p) {
        // Doubling the index picks looks 0, 2, 4, 6, 8 and 10, which spreads six people over more
        // of the range.
        eng::GameObject* person = world::PersonModel::BuildPedestrian(*shot.scene, p * 2);
        const eng::Vector3 at{static_cast<float>(p) * 1.2f - 4.0f, 0.0f, 9.0f};
        person->GetTransform().SetPositionAndRotation(at,
                                                      eng::Quaternion::Euler(0.0f, 160.0f + 10.0f * p, 0.0f));
        centres.push_back(at + eng::Vector3{0.0f, 1.2f, 0.0f});
    }
    eng::GameObject* player = shot.scene->CreateGameObject("Player");
    eng::HumanoidRig* rig = world::PersonModel::Dress(*player, world::PersonLook::Player());
    player->GetTransform().SetPositionAndRotation({4.0f, 0.0f, 9.5f},
                                                  eng::Quaternion::Euler(0.0f, 200.0f, 0.0f));
    rig->Bone(eng::HumanBone::RightUpperArm)->SetLocalEulerAngles({-80.0f, 0.0f, 0.0f});
    // The rifle is built as a child of the right hand, so it follows the raised arm and its
    // offsets below are in the hand's space.
    const world::WeaponParts ak =
        world::WeaponModel::Build(*shot.scene, world::WeaponKind::AK, rig->Bone(eng::HumanBone::RightHand));
    ak.root->GetTransform().SetLocalPosition({0.0f, -0.1f, 0.05f});
    ak.root->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    centres.push_back({4.0f, 1.2f, 9.5f});
    for (int w = 0; w < 3; ++w) {
        const world::WeaponParts weapon =
            world::WeaponModel::Build(*shot.scene, static_cast<world::WeaponKind>(w));
        weapon.root->GetTransform().SetPositionAndRotation({6.0f + 0.8f * w, 0.05f, 10.0f},
                                                           eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        weapon.root->GetTransform().SetLocalScale(eng::Vector3::One() * 2.0f);
    }
    const eng::Image lineup = shot.Draw();
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(lineup.SavePng("models_lineup.png"));
    for (size_t i = 0; i < centres.size(); ++i) {
        // The limit applies to the sum of three channels: differences of 10, 10 and 11 give 31 and
        // pass. The index follows the order of centres: the cars, the helicopter, six pedestrians,
        // then the player.
        EXPECT_GT(shot.Difference(lineup, centres[i], empty), 30) << "model " << i << " does not show";
    }
    // The camera may move only now, as Difference projects through its current pose.
    shot.Look({-5.0f, 2.4f, 13.0f}, {-3.0f, 1.0f, 4.0f});
    ASSERT_TRUE(shot.Draw().SavePng("models_closeup.png"));
}

} // namespace
