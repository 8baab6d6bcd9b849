// The controller's start-up, settings, start screen, probe and timed HUD steps on a small HUD.
#include "game/GUIControls.h"
#include "cameras/CameraOrbit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Store.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/CameraControls.h"
#include "game/GameValues.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarSpawnScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace game {
namespace {

using eng::Store;
using eng::Time;

/// A store in a fresh temporary file for each test.
class FreshStore {
public:
    FreshStore() {
        // mkstemp replaces the six X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/controller-store-XXXXXX";
        const int fd = mkstemp(pattern);
        close(fd);
        mPath = pattern;
        Store::Instance().Open(mPath);
    }
    ~FreshStore() {
        // The store is closed first, so that nothing still has the file open when it and its side
        // files are removed.
        Store::Instance().Close();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(mPath + suffix);
        }
    }

private:
    std::string mPath;
};

// Plain pointers into the scene that BuildHud filled. They own nothing, and each new build needs a
// new Hud, which is why the looping tests call Start again for each case.
struct Hud {
    GUIControls* controller = nullptr;
    eng::GameObject* player = nullptr;
    eng::GameObject* camera = nullptr;
};

// Gives each element the same small rectangle and a RawImage. The image matters for buttons,
// because the settings tests read the chosen face from the texture on that component.
eng::GameObject& Element(eng::Scene& scene, eng::GameObject& parent, const std::string& name) {
    eng::GameObject& object = *scene.CreateGameObject(name, &parent.GetTransform());
    object.AddComponent<eng::RectTransform>()->Configure({1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100},
                                                         {80, 80});
    object.AddComponent<eng::RawImage>();
    return object;
}

eng::Button* MakeButton(eng::Scene& scene, eng::GameObject& parent, const std::string& name) {
    return Element(scene, parent, name).AddComponent<eng::Button>();
}

// Sets the range before anyone sets a value. The ranges passed in must contain the values the
// tests expect, such as 1.7 and 2.0 on the cars slider, which runs from 0.3 to 2.3.
eng::Slider* MakeSlider(eng::Scene& scene, eng::GameObject& parent, const std::string& name, float min,
                        float max) {
    auto* slider = Element(scene, parent, name).AddComponent<eng::Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    return slider;
}

/// The controller with the objects its start-up needs: both canvases, the panels and settings controls.
Hud BuildHud(eng::Scene& scene, bool startScreen) {
    Hud hud;
    eng::GameObject& root = *scene.CreateGameObject("GUIControls");
    root.AddComponent<eng::AudioSource>();
    // The HUD canvas has to be created before the start canvas. The start screen test reads them
    // as child 0 and child 1 of the controller's object.
    eng::GameObject& game = *scene.CreateGameObject("HUD", &root.GetTransform());
    game.AddComponent<eng::RectTransform>();
    game.AddComponent<eng::Canvas>()->SetReferenceResolution({1280, 720});
    eng::GameObject& start = *scene.CreateGameObject("StartCanvas", &root.GetTransform());
    start.AddComponent<eng::RectTransform>();
    start.AddComponent<eng::Canvas>()->SetReferenceResolution({1280, 720});

    auto* c = root.AddComponent<GUIControls>();
    hud.controller = c;
    // Set while the scene is being built, so the value is in place before the fixture's first step
    // runs the start-up.
    c->EnableStartscreen = startScreen;
    hud.player = scene.CreateGameObject("Player");
    c->Player = hud.player;
    hud.camera = scene.CreateGameObject("Main Camera");
    // This is the camera's first child, which the start screen test expects to be switched off
    // while the start screen is up.
    scene.CreateGameObject("HiddenOnStart", &hud.camera->GetTransform());
    hud.camera->AddComponent<CameraOrbit>()->Target = &hud.player->GetTransform();
    c->PlayerCamera = hud.camera;

    c->PauseButtonNewX = MakeButton(scene, game, "PauseButtonNewX");
    c->ChangeCamNewX = MakeButton(scene, game, "ChangeCamNewX");
    c->JumpButtonNewX = MakeButton(scene, game, "JumpButtonNewX");
    c->SwitchCarNewX = MakeButton(scene, game, "SwitchCarNewX");
    eng::GameObject& coins = Element(scene, game, "CoinsText");
    c->CoinsText = coins.AddComponent<eng::Text>();
    c->StuntsText = Element(scene, game, "StuntsText").AddComponent<eng::Text>();
    // Starts disabled so that a reward has something to switch on. The stunt test checks that the
    // text appears and goes away again.
    c->StuntsText->SetEnabled(false);
    c->AdsText = Element(scene, game, "AdsText").AddComponent<eng::Text>();
    c->CameraGUI = &Element(scene, game, "CameraGUI");
    c->DrivingControls = &Element(scene, game, "DrivingControls");
    c->StickControls = &Element(scene, game, "StickControls");
    c->WatchVideo = &Element(scene, game, "WatchVideo");
    c->WatchVideo->SetActive(false);

    eng::GameObject& pause = Element(scene, game, "PauseMenu");
    c->PauseMenu = &pause;
    c->PauseResume = MakeButton(scene, pause, "PauseResume");
    c->PauseGraphics = MakeButton(scene, pause, "PauseGraphics");
    pause.SetActive(false);
    eng::GameObject& graphics = Element(scene, game, "Graphics");
    c->Graphics = &graphics;
    // Content must be child 0 of the settings panel and Waiting child 1. The quality test finds
    // them by index to see which one is shown after a level has been applied.
    eng::GameObject& content = Element(scene, graphics, "Content");
    Element(scene, graphics, "Waiting").SetActive(false);
    c->Graphics1 = MakeButton(scene, content, "Graphics1");
    c->Graphics2 = MakeButton(scene, content, "Graphics2");
    c->Graphics3 = MakeButton(scene, content, "Graphics3");
    c->GraphicsX = MakeButton(scene, content, "GraphicsX");
    c->VSync0 = MakeButton(scene, content, "VSync0");
    c->VSync1 = MakeButton(scene, content, "VSync1");
    c->VSync2 = MakeButton(scene, content, "VSync2");
    c->CameraSlider = MakeSlider(scene, content, "CameraSlider", 0.5f, 3.0f);
    c->CarsSlider = MakeSlider(scene, content, "CarsSlider", 0.3f, 2.3f);
    // Two separate textures, equal in content, so that comparing pointers tells the chosen face
    // (Button1) from the other (Button2).
    c->Button1 = eng::Texture::Blank(4, 4);
    c->Button2 = eng::Texture::Blank(4, 4);

    eng::GameObject& startScreenPanel = Element(scene, start, "StartScreen");
    c->StartScreen = &startScreenPanel;
    // The two start buttons are not assigned to the controller here. The tests click its
    // PlayButton, so it has to pick that button up from the scene itself.
    MakeButton(scene, startScreenPanel, "Play");
    MakeButton(scene, startScreenPanel, "PrivacyPolicy");
    eng::GameObject& loading = Element(scene, start, "Loading");
    loading.SetActive(false);
    c->PerformanceSlider = MakeSlider(scene, loading, "PerformanceSlider", 0.0f, 100.0f);
    return hud;
}

// Builds the small HUD in a test world on top of a fresh store. Level, sound pause, screen size
// and registered values are static state shared by all tests in the process, so they are put into
// a known condition around each test.
class GUIControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        eng::QualitySettings::Reset();
        eng::AudioListener::SetPause(false);
    }
    void TearDown() override {
        eng::Screen::SetSize(1280, 720);
        eng::AudioListener::SetPause(false);
    }

    // Builds the scene and runs one step, so the controller's start-up is over when the Hud is
    // returned. Anything the start-up reads, such as stored settings or the screen size, has to be
    // set before this call.
    Hud Start(bool startScreen = false) {
        Hud hud;
        world.Build([&](eng::Scene& scene) { hud = BuildHud(scene, startScreen); });
        world.Step();
        return hud;
    }

    // Declared before the world on purpose. Members are built in this order and destroyed in
    // reverse, so the store is open before the world exists and closes only after the world is
    // gone.
    FreshStore store;
    test::TestWorld world;
};

TEST_F(GUIControlsTest, AFirstRunWritesTheDefaultsForItsScreen) {
    struct Case {
        int height;
        float velocity;
    };
    // The default camera speed falls as the screen gets taller. At 720 it is 720 / -315 + 4, about
    // 1.714, and at 600 it is 600 / -450 + 4, about 2.667. The heights 1080 and 1440 have the
    // fixed values 1 and 0.7.
    const Case cases[] = {
        {720, 720.0f / -315.0f + 4.0f}, {1080, 1.0f}, {1440, 0.7f}, {600, 600.0f / -450.0f + 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Without this the second case would find the values stored by the first and keep them,
        // and so would no longer be a first run.
        Store::Instance().DeleteAll();
        eng::Screen::SetSize(c.height * 16 / 9, c.height);
        const Hud hud = Start();
        EXPECT_NEAR(Store::Instance().GetFloat("CameraVelocity"), c.velocity, 1e-4);
        EXPECT_NEAR(CameraControls::CameraVelocity, c.velocity, 1e-4);
        EXPECT_EQ(Store::Instance().GetInt("TotalCars"), 5);
        EXPECT_FLOAT_EQ(Store::Instance().GetFloat("SpawnTimer"), 1.1f);
        // The cars slider runs against the spawn timer, and the two add up to 2.8. A timer of 1.1
        // therefore shows as 2.8 - 1.1 = 1.7, so further right means cars appear sooner.
        EXPECT_NEAR(hud.controller->CarsSlider->Value(), 1.7f, 1e-5);
        EXPECT_EQ(CarSpawnScript::TotalCarsInt, 5);
        // No level stored yet: Medium, and stored so the settings page shows it chosen.
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
        EXPECT_EQ(Store::Instance().GetInt("GraphicsQuality"), 1);
        EXPECT_EQ(GUIControls::CameraInt, 3);
        EXPECT_EQ(hud.controller->CoinsText->GetText(), "$0");
    }
}

TEST_F(GUIControlsTest, StoredSettingsAreKeptAndShown) {
    Store::Instance().SetFloat("CameraVelocity", 2.2f);
    Store::Instance().SetFloat("SpawnTimer", 1.1f);
    Store::Instance().SetInt("GraphicsQuality", 2);
    Store::Instance().SetInt("VSync", 1);
    Store::Instance().SetInt("TotalCoins", 1234);
    // A height of 1080 would give a default speed of 1, so a stored 2.2 that survives cannot be
    // mistaken for the default.
    eng::Screen::SetSize(1920, 1080);
    const Hud hud = Start();
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("CameraVelocity"), 2.2f) << "never replaced by the default";
    EXPECT_FLOAT_EQ(CameraControls::CameraVelocity, 2.2f);
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("SpawnTimer"), 1.1f);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(eng::QualitySettings::VSyncCount(), 1);
    const auto face = [](eng::Button* b) { return b->GetComponent<eng::RawImage>()->GetTexture(); };
    EXPECT_EQ(face(hud.controller->Graphics3), hud.controller->Button1);
    EXPECT_EQ(face(hud.controller->Graphics1), hud.controller->Button2);
    EXPECT_EQ(face(hud.controller->VSync1), hud.controller->Button1);
    EXPECT_EQ(face(hud.controller->VSync0), hud.controller->Button2);
    // The coins label is read only after one more step, when the stored amount has reached the
    // text.
    world.Step();
    EXPECT_EQ(hud.controller->CoinsText->GetText(), "$1234");
}

TEST_F(GUIControlsTest, TallScreensMoveFourElements) {
    struct Case {
        int width, height;
        bool moved;
    };
    // The ratios are 1.33, 1.78 and 1.6. Only the 4:3 screen moves its elements, and 1280 by 800
    // shows that 16:10 still counts as wide.
    const Case cases[] = {{1024, 768, true}, {1280, 720, false}, {1280, 800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        eng::Screen::SetSize(c.width, c.height);
        const Hud hud = Start();
        const eng::Vector2 pause =
            hud.controller->PauseButtonNewX->GetComponent<eng::RectTransform>()->AnchoredPosition();
        // Comparing the equality with the flag checks both directions: moved screens must have
        // exactly this position, and the others must not have it.
        EXPECT_EQ(pause == eng::Vector2(-450, -55), c.moved);
        const eng::Vector2 coins =
            hud.controller->CoinsText->GetComponent<eng::RectTransform>()->AnchoredPosition();
        EXPECT_EQ(coins == eng::Vector2(100, -34), c.moved);
    }
}

TEST_F(GUIControlsTest, TheStartScreenStopsTimeAfterASecondAndPlayReturnsToTheGame) {
    // Marks the first-run probe as done, so that Play leads straight to the game and not into the
    // measurement.
    Store::Instance().SetInt("SetPerformance", 1);
    const Hud hud = Start(true);
    EXPECT_FALSE(CameraOrbit::SetPos);
    EXPECT_EQ(hud.camera->GetTransform().Position(), eng::Vector3(-110, 14, 14));
    EXPECT_FALSE(hud.camera->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    // The two waits, 0.9 and then 0.2 seconds, bracket the one-second mark.
    world.StepSeconds(0.9f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "game time stops behind the start screen";

    hud.controller->PlayButton->Click();
    // Game time stands still here, so only unscaled time can bring the game back. The checks at
    // 0.4 and 0.6 seconds lie on either side of the half second.
    world.StepSeconds(0.4f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "half a second of unscaled time after Play";
    EXPECT_TRUE(CameraOrbit::SetPos);
    // Child 0 is the HUD canvas and child 1 the start canvas, in the order BuildHud created them.
    EXPECT_TRUE(hud.controller->GetGameObject().GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.controller->GetGameObject().GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
}

TEST_F(GUIControlsTest, TheFirstRunProbePicksTheLevelByTheAverageFrameRate) {
    struct Case {
        float fps;
        int level;
    };
    const Case cases[] = {{60, 1}, {40, 0}, {120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        // Clears the mark that the previous case left in the store. With it still set, the probe
        // would not run a second time.
        Store::Instance().DeleteAll();
        eng::QualitySettings::Reset();
        const Hud hud = Start(true);
        hud.controller->PlayButton->Click();
        // The frame length is what the probe measures, so each step in this test passes 1 / fps
        // instead of using the default.
        world.Step(1, 1.0f / c.fps);
        EXPECT_TRUE(hud.controller->SetPerformance);
        EXPECT_TRUE(eng::AudioListener::IsPaused());
        // Two seconds' worth of frames, which is 120 steps at 60 frames per second and 80 steps at
        // 40. The probe must still be running at this point.
        world.Step(static_cast<int>(c.fps * 2), 1.0f / c.fps);
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1) << "level 1 during the first seconds";
        // A further 3.2 seconds, for example 192 steps at 60 frames per second. That makes about
        // 5.2 seconds in all, by which time the result must be chosen, stored and applied.
        world.Step(static_cast<int>(c.fps * 3.2f), 1.0f / c.fps);
        EXPECT_FALSE(hud.controller->SetPerformance);
        EXPECT_EQ(Store::Instance().GetInt("SetPerformance"), 1);
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Store::Instance().GetInt("GraphicsQuality"), c.level);
        EXPECT_FALSE(eng::AudioListener::IsPaused());
        EXPECT_TRUE(CameraOrbit::SetPos);
    }
}

TEST_F(GUIControlsTest, DeveloperKeysChangeTimeAndMoney) {
    Start();
    // From the normal speed of 1, each press moves on to 3, then 0.5, then 1. The fourth entry
    // shows that the cycle starts again.
    const float cycle[] = {3.0f, 0.5f, 1.0f, 3.0f};
    for (float expected : cycle) {
        eng::Input::InjectKey(eng::KeyCode::G, true);
        world.Step();
        // The key is let go for a step, so that the next round is a new press and not the same one
        // still held.
        eng::Input::InjectKey(eng::KeyCode::G, false);
        world.Step();
        EXPECT_EQ(Time::TimeScale(), expected);
    }
    Time::SetTimeScale(0.0f);
    eng::Input::InjectKey(eng::KeyCode::G, true);
    world.Step();
    eng::Input::InjectKey(eng::KeyCode::G, false);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "paused stays paused";

    // The total is static and may hold an amount from an earlier test, so it is set to zero before
    // counting.
    GUIControls::TotalCoins = 0;
    eng::Input::InjectKey(eng::KeyCode::Q, true);
    // Q works for as long as it is held: 60 steps bring 600000, which is 10000 a step. The step
    // after the release must add nothing.
    world.Step(60);
    eng::Input::InjectKey(eng::KeyCode::Q, false);
    world.Step();
    EXPECT_EQ(GUIControls::TotalCoins, 600000);
}

TEST_F(GUIControlsTest, AQualityLevelChosenInThePauseMenuIsAppliedWithTimeStopped) {
    const Hud hud = Start();
    hud.controller->PauseButtonNewX->Click();
    hud.controller->PauseGraphics->Click();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    hud.controller->Graphics3->Click();
    // Time is stopped by the pause, so a wait in game time would never end. These 20 steps show
    // that the level is applied all the same.
    world.Step(20);
    EXPECT_FALSE(hud.controller->SetGraphics);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Store::Instance().GetInt("GraphicsQuality"), 2);
    EXPECT_EQ(hud.controller->Graphics3->GetComponent<eng::RawImage>()->GetTexture(),
              hud.controller->Button1);
    EXPECT_TRUE(hud.controller->Graphics->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.controller->Graphics->GetTransform().GetChild(1)->GetGameObject().ActiveSelf());

    // Closing the settings goes back to the pause menu, not to the game. It takes the resume
    // button to start time and sound again.
    hud.controller->GraphicsX->Click();
    EXPECT_TRUE(hud.controller->PauseMenu->ActiveSelf());
    hud.controller->PauseResume->Click();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(eng::AudioListener::IsPaused());
    EXPECT_TRUE(hud.controller->CameraGUI->ActiveSelf());
}

TEST_F(GUIControlsTest, AStuntRewardIsPaidOnceAndShownForTwoSeconds) {
    const Hud hud = Start();
    GUIControls::TotalCoins = 100;
    GUIControls::StuntReward = 300;
    GUIControls::ShowStuntsText = true;
    world.StepSeconds(1.0f);
    // The reward is added once, 100 + 300 = 400, although the text stays up for many steps. The
    // same total is checked again after the text has gone.
    EXPECT_EQ(GUIControls::TotalCoins, 400);
    EXPECT_TRUE(hud.controller->StuntsText->Enabled());
    EXPECT_EQ(hud.controller->StuntsText->GetText(), "+$300");
    // Now 2.1 seconds have passed since the reward was raised, just over the two for which the
    // text is shown.
    world.StepSeconds(1.1f);
    EXPECT_EQ(GUIControls::TotalCoins, 400);
    EXPECT_FALSE(hud.controller->StuntsText->Enabled());
    EXPECT_FALSE(GUIControls::ShowStuntsText);
}

TEST_F(GUIControlsTest, SlidersStoreTheirSettings) {
    const Hud hud = Start();
    // Setting the value from code runs the same change handler as a drag, so the store and the
    // static speed both follow at once, without a step.
    hud.controller->CameraSlider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("CameraVelocity"), 2.5f);
    EXPECT_FLOAT_EQ(CameraControls::CameraVelocity, 2.5f);
    hud.controller->CarsSlider->SetValue(2.0f);
    // The slider's 2.0 is stored as 2.8 - 2.0 = 0.8 seconds between cars.
    EXPECT_NEAR(Store::Instance().GetFloat("SpawnTimer"), 0.8f, 1e-5);
    EXPECT_NEAR(CarSpawnScript::SpawnTimerFloat, 0.8f, 1e-5);
}

} // namespace
} // namespace game
