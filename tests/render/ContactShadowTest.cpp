// People and cars stand on the ground: at every quality level, shadow maps or none, the ground right
// beside them is darker than a metre away.
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "tests/render/RenderFixture.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"
#include "world/models/PersonLook.h"
#include "world/models/PersonModel.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using eng::Vector3;

class ContactShadowTest : public RenderFixture {};

TEST_F(ContactShadowTest, TheGroundIsDarkerAtThePlayersFeetAndBesideACarThanAMetreAway) {
    for (int level = 0; level < eng::QualitySettings::LevelCount(); ++level) {
        SCOPED_TRACE(eng::QualitySettings::Names()[static_cast<size_t>(level)]);
        eng::QualitySettings::SetQualityLevel(level);
        eng::Scene& scene = NewScene();
        AddBox({0, -0.5f, 0}, {60, 1, 60}, eng::Color(0.45f, 0.6f, 0.35f), true);
        // High sun from behind the camera: the figures' own shadow maps fall away from the view.
        AddSun({60, 0, 0});
        eng::GameObject* person = scene.CreateGameObject("Player");
        world::PersonModel::Dress(*person, world::PersonLook::Player());
        const world::CarParts car = world::CarModel::Build(scene, world::CarStyle::Parked(0));
        car.root->GetTransform().SetPosition({4, 0, 0});
        eng::Camera* camera = AddCamera({1.5f, 5.0f, -5.0f}, {1.5f, 0.0f, 0.0f});
        mWorld.Step(1);
        const eng::Image image = Draw();

        const int nearFeet = Brightness(PixelAt(image, *camera, {0, 0, -0.3f}));
        const int metreAway = Brightness(PixelAt(image, *camera, {0, 0, -1.3f}));
        EXPECT_LT(nearFeet, metreAway * 9 / 10) << "feet " << nearFeet << ", a metre away " << metreAway;
        // A hand's breadth out from the car's left side, and a metre further.
        const int besideCar = Brightness(PixelAt(image, *camera, {2.95f, 0, 0}));
        const int awayFromCar = Brightness(PixelAt(image, *camera, {1.95f, 0, 0.3f}));
        EXPECT_LT(besideCar, awayFromCar * 9 / 10) << "car " << besideCar << ", away " << awayFromCar;
    }
}

} // namespace
} // namespace test
