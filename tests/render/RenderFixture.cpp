/*
 * Sets up a headless graphics device for each render test and offers helpers that fill a scene,
 * draw it and look up pixels. The global quality and render settings are reset before the device
 * is created, and the shared renderer is initialised only once that device exists. NewScene has to
 * run before the helpers that add objects and before Draw, because they dereference mScene, which
 * starts out null. A test then hands the image from Draw, together with its camera, to PixelAt.
 */
#include "tests/render/RenderFixture.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace test {

void RenderFixture::SetUp() {
    eng::QualitySettings::Reset();
    eng::RenderSettings::Reset();
    eng::GraphicsDeviceOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.preferGles = PreferGles();
    std::string error;
    mDevice = eng::GraphicsDevice::Create(options, error);
    ASSERT_NE(mDevice, nullptr) << error;
    eng::Screen::SetSize(kWidth, kHeight);
    ASSERT_TRUE(eng::Renderer::Instance().Initialise(error)) << error;
}

void RenderFixture::TearDown() {
    // The scene is unloaded while the device still exists; the device is released only after it.
    eng::SceneManager::UnloadActive();
    mDevice.reset();
}

eng::Scene& RenderFixture::NewScene() {
    mScene = &mWorld.Build([](eng::Scene&) {});
    return *mScene;
}

eng::GameObject* RenderFixture::AddBox(const eng::Vector3& position, const eng::Vector3& size,
                                       const eng::Color& color, bool isStatic) {
    return AddBox(position, size, std::make_shared<eng::Material>("Box", color), isStatic);
}

eng::GameObject* RenderFixture::AddBox(const eng::Vector3& position, const eng::Vector3& size,
                                       const std::shared_ptr<eng::Material>& material, bool isStatic) {
    // Built on the first call and shared by all later boxes, so a box gets its size from the
    // transform's scale and not from its mesh.
    static const std::shared_ptr<eng::Mesh> unitBox = eng::PrimitiveMesh::Box();
    eng::GameObject* box = mScene->CreateGameObject("Box");
    box->GetTransform().SetPosition(position);
    box->GetTransform().SetLocalScale(size);
    box->AddComponent<eng::MeshFilter>(unitBox);
    box->AddComponent<eng::MeshRenderer>(material)->SetStatic(isStatic);
    return box;
}

eng::Camera* RenderFixture::AddCamera(const eng::Vector3& position, const eng::Vector3& target) {
    eng::GameObject* go = mScene->CreateGameObject("Camera");
    go->SetTag("MainCamera");
    go->GetTransform().SetPosition(position);
    go->GetTransform().LookAt(target);
    return go->AddComponent<eng::Camera>();
}

eng::Light* RenderFixture::AddSun(const eng::Vector3& euler) {
    eng::GameObject* go = mScene->CreateGameObject("Sun");
    go->GetTransform().SetEulerAngles(euler);
    return go->AddComponent<eng::Light>();
}

eng::Image RenderFixture::Draw() {
    eng::Renderer::Instance().RenderFrame(*mScene, kWidth, kHeight);
    return eng::Renderer::Instance().ReadScreen(kWidth, kHeight);
}

std::array<uint8_t, 4> RenderFixture::PixelAt(const eng::Image& image, const eng::Camera& camera,
                                              const eng::Vector3& world) {
    const eng::Vector3 screen = camera.WorldToScreenPoint(world);
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.Width() - 1);
    // Screen y and image rows run in opposite directions: with 120 rows, screen y 0 becomes row
    // 119 and screen y 119 becomes row 0.
    const int y = std::clamp(image.Height() - 1 - static_cast<int>(screen.y), 0, image.Height() - 1);
    return image.GetPixel(x, y);
}

} // namespace test
