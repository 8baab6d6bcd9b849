// The minimap as the city builds it: the disc shows the map camera's whole picture, turned so that what
// lies ahead of the view is up on the disc, at the scale the rim rule assumes, and the arrow points the
// player's way across it.
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using eng::Vector2;
using eng::Vector3;

class MinimapCityTest : public ::testing::Test {
protected:
    void SetUp() override {
        world::SceneCatalog::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
        eng::Scene& scene = world.GetScene();
        disc = scene.FindIncludingInactive("CameraTextures")->GetComponent<eng::RawImage>();
        arrow = scene.FindIncludingInactive("CameraArrow")->GetComponent<eng::RectTransform>();
        map = scene.FindIncludingInactive("Camera1")->GetComponent<eng::Camera>();
        player = &scene.FindIncludingInactive("Player")->GetTransform();
        view = &scene.FindIncludingInactive("Main Camera")->GetTransform();
        world.Step();
    }

    /// Where a world point shows on the screen through the map camera's picture and the disc.
    Vector2 OnDisc(const Vector3& world) const {
        const Vector3 uv = map->WorldToViewportPoint(world);
        const eng::UiRect shown = disc->UvRect();
        const eng::RectTransform::Placement placement =
            disc->GetGameObject().GetComponent<eng::RectTransform>()->CurrentPlacement();
        const Vector2 local{((uv.x - shown.x) / shown.width - 0.5f) * placement.rect.width,
                            ((uv.y - shown.y) / shown.height - 0.5f) * placement.rect.height};
        return placement.toScreen.Apply(local);
    }

    /// Screen pixels per world unit of the map: the disc's width in its own units over the map's width,
    /// times the canvas's scale.
    float PixelsPerMapUnit() const {
        const eng::RectTransform::Placement placement =
            disc->GetGameObject().GetComponent<eng::RectTransform>()->CurrentPlacement();
        return placement.rect.width / (2.0f * map->OrthographicSize()) *
               std::sqrt(std::fabs(placement.toScreen.Determinant()));
    }

    test::TestWorld world;
    eng::RawImage* disc = nullptr;
    eng::RectTransform* arrow = nullptr;
    eng::Camera* map = nullptr;
    eng::Transform* player = nullptr;
    eng::Transform* view = nullptr;
};

TEST_F(MinimapCityTest, TheDiscShowsTheWholeMapPicture) {
    EXPECT_EQ(disc->GetTexture(), map->TargetTexture()->GetTexture());
    const eng::UiRect shown = disc->UvRect();
    EXPECT_FLOAT_EQ(shown.x, 0.0f);
    EXPECT_FLOAT_EQ(shown.y, 0.0f);
    EXPECT_FLOAT_EQ(shown.width, 1.0f);
    EXPECT_FLOAT_EQ(shown.height, 1.0f);
    EXPECT_TRUE(disc->CircleMask());
}

TEST_F(MinimapCityTest, WhatIsAheadOfTheViewIsUpOnTheDiscAndTheArrowPointsThePlayersWay) {
    struct Case {
        float viewYaw, playerYaw;
        float ahead, right;
    };
    const Case cases[] = {
        {90, 90, 20, 0}, {90, 0, 10, -15}, {0, 45, 0, 30}, {180, 270, -25, 5}, {237, 10, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewYaw);
        // The map reads the view's heading and the player's yaw in its frame step.
        player->SetRotation(eng::Quaternion::Euler(0, c.playerYaw, 0));
        view->SetRotation(eng::Quaternion::Euler(10, c.viewYaw, 0));
        world.Step();
        const float playerYaw = player->EulerAngles().y;
        const eng::Quaternion heading = eng::Quaternion::Euler(0, c.viewYaw, 0);
        const Vector3 place = player->Position() + heading * Vector3(c.right, 0, c.ahead);
        const Vector2 centre = OnDisc(player->Position());
        const Vector2 offset = OnDisc(place) - centre;
        // Screen pixels run up the screen here: ahead is +y, right is +x.
        const float pixelsPerUnit = PixelsPerMapUnit();
        EXPECT_NEAR(offset.x, c.right * pixelsPerUnit, 0.5f);
        EXPECT_NEAR(offset.y, c.ahead * pixelsPerUnit, 0.5f);
        // The arrow's art points up; on screen it points the player's yaw less the view's.
        const Vector2 tip = arrow->CurrentPlacement().toScreen.ApplyVector({0, 1});
        const float relative = (playerYaw - c.viewYaw) * eng::Mathf::Deg2Rad;
        EXPECT_NEAR(tip.Normalized().x, std::sin(relative), 1e-3f);
        EXPECT_NEAR(tip.Normalized().y, std::cos(relative), 1e-3f);
    }
}

TEST_F(MinimapCityTest, AnIconHeldAtTheRimSitsWholeInsideTheDisc) {
    // The rim is 45 units from the player and an icon 7 units across: its far edge stays on the disc,
    // its middle near the edge rather than half-way in.
    const float radius = map->OrthographicSize();
    EXPECT_LT(45.0f + 3.5f, radius);
    EXPECT_GT(45.0f, 0.8f * radius);
}

} // namespace
} // namespace game
