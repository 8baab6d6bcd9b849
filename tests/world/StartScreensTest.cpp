// The way into the game: splash, loading screen, city.
#include "cameras/StartScreenScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

namespace world {
namespace {

// Scene names are read from the live SceneManager after each Step, so the test follows the chain
// as the scenes themselves start it. Only the first scene is loaded here by hand.
TEST(StartScreensTest, TheSplashStopsTimeAndTheScenesLoadEachOtherInTheBackground) {
    test::TestWorld world;
    SceneCatalog::RegisterAll();
    ASSERT_TRUE(eng::SceneManager::LoadImmediately("StartScreen 1"));
    world.Step();
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_EQ(eng::QualitySettings::TargetFrameRate(), 90);
    std::vector<std::string> seen;
    // The limit of 600 frames makes a chain that stalls fail at the check below instead of looping
    // forever.
    for (int frame = 0; frame < 600 && eng::SceneManager::ActiveScene()->Name() != "FreeRoam 2"; ++frame) {
        // A name is stored only when it differs from the last one, so a scene that stays for many
        // frames counts once. The loop ends as soon as the city is active, which keeps "FreeRoam
        // 2" out of the list.
        if (seen.empty() || seen.back() != eng::SceneManager::ActiveScene()->Name()) {
            seen.push_back(eng::SceneManager::ActiveScene()->Name());
        }
        world.Step();
    }
    EXPECT_EQ(eng::SceneManager::ActiveScene()->Name(), "FreeRoam 2");
    EXPECT_EQ(seen, (std::vector<std::string>{"StartScreen 1", "StartScreen"}));
}

TEST(StartScreensTest, TheSpinnerTurnsOnlyAfterTwoSecondsOfLoading) {
    // Without the city registered the background load never replaces the loading screen.
    test::TestWorld world;
    eng::SceneManager::Shutdown();
    game::StartScreenScript* script = nullptr;
    eng::RawImage* image = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject& spinner = *scene.CreateGameObject("Loading");
        spinner.AddComponent<eng::RectTransform>();
        image = spinner.AddComponent<eng::RawImage>();
        script = scene.CreateGameObject("StartScreenScript")->AddComponent<game::StartScreenScript>();
        script->Image = spinner.GetComponent<eng::RectTransform>();
    });
    // With game time stopped, only a timer that ignores the time scale can reach two seconds.
    eng::Time::SetTimeScale(0.0f);
    // The steps add up to 1.9 and then 2.1 seconds, one on each side of the threshold.
    world.StepSeconds(1.9f);
    EXPECT_TRUE(script->StartScreen);
    EXPECT_FALSE(image->Enabled()) << "a load done within two seconds never shows the spinner";
    world.StepSeconds(0.2f);
    EXPECT_TRUE(image->Enabled()) << "unscaled time counts while game time is stopped";
    EXPECT_LT(script->Rotation, 0.0f);
    world.StepSeconds(2.0f);
    EXPECT_GE(script->Rotation, -360.0f) << "the angle wraps back to 0 below a full turn";
    EXPECT_FLOAT_EQ(script->Image->RotationZ(), script->Rotation);
}

} // namespace
} // namespace world
