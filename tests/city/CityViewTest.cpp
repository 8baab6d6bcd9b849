// Off-screen pictures of the city: a street view and a view from high up must show a lit, varied
// scene within the draw-call budget. The pictures are saved beside the test for people to look at.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"
#include "world/city/CityBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace test {
namespace {

using eng::Vector3;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class CityView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::QualitySettings::Reset();
        eng::RenderSettings::Reset();
        eng::GraphicsDeviceOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        std::string error;
        sDevice = eng::GraphicsDevice::Create(options, error);
        ASSERT_NE(sDevice, nullptr) << error;
        eng::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(eng::Renderer::Instance().Initialise(error)) << error;
        sWorld = std::make_unique<TestWorld>();
        sWorld->Build(
            [](eng::Scene& scene) {
                world::CityBuilder::Build(scene);
                eng::GameObject* go = scene.CreateGameObject("Camera");
                go->SetTag("MainCamera");
                sCamera = go->AddComponent<eng::Camera>();
                sCamera->SetCullingMask(world::GameLayers::MainCameraMask());
            },
            "City View");
    }
    static void TearDownTestSuite() {
        sWorld.reset();
        sDevice.reset();
    }

    static eng::Image Shoot(const Vector3& from, const Vector3& at, const std::string& file) {
        sCamera->GetTransform().SetPosition(from);
        sCamera->GetTransform().LookAt(at);
        eng::Renderer::Instance().RenderFrame(sWorld->GetScene(), kWidth, kHeight);
        eng::Image image = eng::Renderer::Instance().ReadScreen(kWidth, kHeight);
        image.SavePng(file);
        return image;
    }

    /// Share of the picture taken by its most common colour (colours binned 16 levels per channel), and
    /// how many bins are used at all.
    static void Variety(const eng::Image& image, float& topShare, int& bins) {
        std::array<int, 4096> counts{};
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const auto p = image.GetPixel(x, y);
                ++counts[static_cast<size_t>((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4))];
            }
        }
        bins = static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 20; }));
        topShare = static_cast<float>(*std::max_element(counts.begin(), counts.end())) /
                   static_cast<float>(image.Width() * image.Height());
    }

    static std::unique_ptr<eng::GraphicsDevice> sDevice;
    static std::unique_ptr<TestWorld> sWorld;
    static eng::Camera* sCamera;
};

std::unique_ptr<eng::GraphicsDevice> CityView::sDevice;
std::unique_ptr<TestWorld> CityView::sWorld;
eng::Camera* CityView::sCamera = nullptr;

TEST_F(CityView, PicturesShowAVariedLitCityWithinTheDrawCallBudget) {
    struct Shot {
        const char* file;
        Vector3 from;
        Vector3 at;
    };
    const Shot shots[] = {
        {"city_street.png", {52.0f, 1.7f, -240.0f}, {52.0f, 4.0f, 0.0f}},
        {"city_high.png", {-300.0f, 110.0f, -300.0f}, {-20.0f, 0.0f, -20.0f}},
        {"city_park.png", {-12.0f, 24.0f, -50.0f}, {0.0f, 0.0f, 0.0f}},
        {"city_mountains.png", {262.0f, 30.0f, -60.0f}, {500.0f, 20.0f, -40.0f}},
    };
    for (const Shot& shot : shots) {
        const eng::Image image = Shoot(shot.from, shot.at, shot.file);
        float topShare = 1.0f;
        int bins = 0;
        Variety(image, topShare, bins);
        EXPECT_LT(topShare, 0.5f) << shot.file;
        EXPECT_GT(bins, 60) << shot.file;
        EXPECT_LE(eng::Renderer::Instance().DrawCalls(), 150) << shot.file;
        // The sky is at the top of the picture and the ground at the bottom: they differ.
        const auto sky = image.GetPixel(kWidth / 2, 2);
        const auto ground = image.GetPixel(kWidth / 2, kHeight - 3);
        EXPECT_GT(std::abs(sky[0] - ground[0]) + std::abs(sky[1] - ground[1]) + std::abs(sky[2] - ground[2]),
                  60)
            << shot.file;
    }
}

TEST_F(CityView, TheParkLawnUnderfootShowsGrassNotAFlatColour) {
    // Standing on the lawn and looking down at it a few metres ahead: the patch is green, and its
    // brightness varies from pixel to pixel as blades and clumps do, where a flat colour varies only
    // with the light's slow change across the picture.
    const eng::Image image = Shoot({-20.0f, 1.7f, -30.0f}, {-20.0f, 0.0f, -25.0f}, "city_lawn.png");
    double sum = 0.0;
    double squares = 0.0;
    int greener = 0;
    int count = 0;
    for (int y = kHeight * 2 / 3; y < kHeight - 10; y += 2) {
        for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 2) {
            const auto p = image.GetPixel(x, y);
            const double b = p[0] + p[1] + p[2];
            sum += b;
            squares += b * b;
            greener += p[1] > p[0] && p[1] > p[2] ? 1 : 0;
            ++count;
        }
    }
    const double mean = sum / count;
    const double spread = std::sqrt(squares / count - mean * mean);
    EXPECT_GT(greener, count * 95 / 100) << greener << " of " << count;
    EXPECT_GT(spread, 8.0) << "mean brightness " << mean;
}

} // namespace
} // namespace test
