// Camera projections, culling volumes and the registered quality and screen values, without drawing.
#include "engine/render/Camera.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using eng::Vector3;

// The 200 by 100 screen gives an aspect of 2, which the expected values below rely on. Screen size
// and quality are global, so they are set again before each test.
struct CameraTest : ::testing::Test {
    void SetUp() override {
        eng::Screen::SetSize(200, 100);
        eng::QualitySettings::Reset();
        scene = &world.Build([](eng::Scene&) {});
        eng::GameObject* go = scene->CreateGameObject("Camera");
        go->GetTransform().SetPosition({1, 2, 3});
        go->GetTransform().SetEulerAngles({0, 90, 0});
        camera = go->AddComponent<eng::Camera>();
    }
    test::TestWorld world;
    eng::Scene* scene = nullptr;
    eng::Camera* camera = nullptr;
};

// Viewport x and y run from 0 to 1 with 0.5 at the centre, and z is the depth. In the last case
// the point is 5 ahead and 5 * tanHalf * 2 to the right, which is the half width of the view at
// that depth, so x is 1.
TEST_F(CameraTest, WorldPointsLandWhereTheViewSeesThem) {
    // Turned 90 degrees, the camera looks along +X; its right is -Z and its up is +Y.
    struct Case {
        Vector3 world;
        float vx;
        float vy;
        float depth;
    };
    // Half of a 60 degree vertical field of view, which the camera has without the test setting
    // it.
    const float tanHalf = std::tan(30.0f * eng::Mathf::Deg2Rad);
    for (const Case& c :
         {Case{{11, 2, 3}, 0.5f, 0.5f, 10.0f}, Case{{11, 2 + 10 * tanHalf, 3}, 0.5f, 1.0f, 10.0f},
          Case{{6, 2, 3 - 5 * tanHalf * 2.0f}, 1.0f, 0.5f, 5.0f}}) {
        const Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.vx, 1e-4f);
        EXPECT_NEAR(v.y, c.vy, 1e-4f);
        EXPECT_NEAR(v.z, c.depth, 1e-4f);
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.vx * 200.0f, 1e-2f);
        EXPECT_NEAR(s.y, c.vy * 100.0f, 1e-2f);
        // The ray through that pixel passes through the point.
        const eng::Ray ray = camera->ScreenPointToRay({s.x, s.y});
        const Vector3 toPoint = c.world - ray.origin;
        // Two unit vectors have a dot product of 1 only when they point the same way.
        EXPECT_NEAR(Vector3::Dot(toPoint.Normalized(), ray.direction), 1.0f, 1e-4f);
    }
}

TEST_F(CameraTest, FrustumKeepsBoxesInViewAndDropsTheRest) {
    // Set before the frustum is built, since its planes come from the matrix; the far plane then
    // lies at x = 101.
    camera->SetFarClipPlane(100);
    const eng::Frustum frustum(camera->ViewProjection(camera->Aspect()));
    struct Case {
        Vector3 centre;
        float size;
        bool inside;
    };
    // The box at x = 150 is too far at size 1, but at size 110 its near side reaches back to 95
    // and crosses the far plane. The last box surrounds the camera itself and still counts as in
    // view.
    for (const Case& c :
         {Case{{20, 2, 3}, 1, true}, Case{{-20, 2, 3}, 1, false}, Case{{150, 2, 3}, 1, false},
          Case{{150, 2, 3}, 110, true}, Case{{20, 40, 3}, 1, false}, Case{{1, 2, 3}, 1, true}}) {
        EXPECT_EQ(frustum.Intersects(eng::Bounds(c.centre, Vector3::One() * c.size)), c.inside)
            << c.centre << " size " << c.size;
    }
    EXPECT_FALSE(frustum.Intersects(eng::Bounds::Empty()));
}

TEST_F(CameraTest, QualityLevelAndScreenAreRegisteredValues) {
    eng::Registry& registry = eng::Registry::Instance();
    struct Case {
        double written;
        int level;
    };
    // Levels run from 0 to 2, and a value outside is clamped, not refused: 7 becomes 2 and -3
    // becomes 0, while Set still reports Ok.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{7, 2}, Case{-3, 0}}) {
        ASSERT_EQ(registry.Set("Quality.level", eng::Value::Int(static_cast<long long>(c.written))),
                  eng::Registry::Status::Ok);
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.level);
        eng::Value value;
        ASSERT_EQ(registry.Get("Quality.level", value), eng::Registry::Status::Ok);
        // The fallback of -1 matches no level, so a value that is not a number fails here.
        EXPECT_EQ(value.AsNumber().value_or(-1), c.level);
    }
    eng::Value width;
    ASSERT_EQ(registry.Get("Screen.width", width), eng::Registry::Status::Ok);
    EXPECT_EQ(width.AsNumber().value_or(0), 200);
    EXPECT_EQ(registry.Set("Render.drawCalls", eng::Value::Int(3)), eng::Registry::Status::ReadOnly);
}

} // namespace
