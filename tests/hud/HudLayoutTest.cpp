// The city's HUD on every landscape phone and tablet shape, with and without display cut-outs: in every
// state a player meets, what can be touched is thumb-sized, apart and inside the safe area, and what is
// written stays readable there, clear of the buttons and of the map.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiSystem.h"
#include "game/GUIControls.h"
#include "tests/support/TestWorld.h"
#include "world/SceneCatalog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::UiRect;

struct Screen {
    int width;
    int height;
    eng::Input::SafeInsets insets;
};

const Screen cScreens[] = {
    {1280, 720, {}},
    {1920, 1080, {}},
    {2400, 1080, {}},
    {2778, 1284, {}},
    {3200, 1440, {}},
    {2048, 1536, {}},
    {1280, 800, {}},
    {1024, 768, {}},
    {2520, 1080, {}},
    // A notch on the left, the home bar along the bottom; and a punch-hole held the other way round.
    {2778, 1284, {141, 0, 141, 63}},
    {2400, 1080, {0, 0, 96, 40}},
};

/// A drawn element: its name, its bounds on screen (bottom-left origin) and its place in the tree.
struct Shown {
    const GameObject* object;
    UiRect rect;
};

bool Overlap(const UiRect& a, const UiRect& b) {
    // Edges that only touch do not overlap; a quarter pixel absorbs rounding.
    const float e = 0.25f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

bool Related(const GameObject& a, const GameObject& b) {
    return a.GetTransform().IsChildOf(b.GetTransform()) || b.GetTransform().IsChildOf(a.GetTransform());
}

/// Where a label's glyphs are drawn, which is what a player reads (a label's rect may be wider).
UiRect GlyphBounds(const eng::Text& text, const eng::RectTransform::Placement& placement) {
    const eng::TextLayout::Result& layout = text.Layout(placement);
    eng::Vector2 lo{1e9f, 1e9f};
    eng::Vector2 hi{-1e9f, -1e9f};
    for (const auto& glyph : layout.glyphs) {
        for (const eng::Vector2 corner : {glyph.min, glyph.max, eng::Vector2{glyph.min.x, glyph.max.y},
                                          eng::Vector2{glyph.max.x, glyph.min.y}}) {
            const eng::Vector2 p = placement.toScreen.Apply(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// Whether a label's box holds all of its text: what wraps past its last line or its edge is not drawn.
bool ShowsWhole(const eng::Text& text, const eng::RectTransform::Placement& placement) {
    const auto letters = [](const std::string& written) {
        std::string kept;
        std::copy_if(written.begin(), written.end(), std::back_inserter(kept),
                     [](char c) { return c != ' ' && c != '\n'; });
        return kept;
    };
    std::string shown;
    for (const std::string& line : text.Layout(placement).lines) {
        shown += line;
    }
    return letters(shown) == letters(text.GetText());
}

/// What a player can touch and read right now: everything drawn above the top-most full-screen layer
/// that catches touches (a menu's or dialog's backdrop), leaving out the camera drag area beneath all.
struct Picture {
    std::vector<Shown> targets;
    std::vector<Shown> texts;
    std::vector<Shown> pictures;
    /// Labels that lose part of their text.
    std::vector<const GameObject*> cut;
};

Picture Look(const eng::Scene& scene, int width, int height) {
    eng::UiElementList list;
    list.Build(scene, width, height);
    const auto& entries = list.Entries();
    size_t first = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const GameObject& object = entries[i].graphic->GetGameObject();
        const UiRect r = eng::RectTransform::ScreenBounds(entries[i].placement);
        const bool covers =
            r.width >= 0.75f * static_cast<float>(width) && r.height >= 0.75f * static_cast<float>(height);
        if (covers && entries[i].graphic->RaycastTarget() && object.Name() != "CameraGUI") {
            first = i + 1;
        }
    }
    Picture picture;
    for (size_t i = first; i < entries.size(); ++i) {
        const eng::Graphic& graphic = *entries[i].graphic;
        const GameObject& object = graphic.GetGameObject();
        if (object.Name() == "CameraGUI") {
            continue;
        }
        const UiRect r = eng::RectTransform::ScreenBounds(entries[i].placement);
        if (const auto* text = dynamic_cast<const eng::Text*>(&graphic)) {
            // Drop shadows sit under their titles on purpose.
            if (!text->GetText().empty() && text->Color().a >= 1.0f) {
                picture.texts.push_back({&object, GlyphBounds(*text, entries[i].placement)});
                if (!ShowsWhole(*text, entries[i].placement)) {
                    picture.cut.push_back(&object);
                }
            }
            continue;
        }
        const bool control = object.GetComponent<eng::Button>() != nullptr ||
                             object.GetComponent<eng::Slider>() != nullptr ||
                             object.Name() == "StickControls";
        if (graphic.RaycastTarget() && control) {
            picture.targets.push_back({&object, r});
        } else if (object.Name() == "CameraTextures") {
            picture.pictures.push_back({&object, r});
        }
    }
    return picture;
}

class HudLayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen& screen = GetParam();
        eng::Input::Reset();
        eng::UiSystem::Instance().Reset();
        eng::Input::SetScreenSize(screen.width, screen.height);
        eng::Input::SetSafeInsets(screen.insets);
        // ctest runs each screen in its own process at the same time: one store file each.
        mStorePath = ::testing::TempDir() + "hud-layout-" + std::to_string(getpid()) + ".db";
        eng::Store::Instance().Open(mStorePath);
        eng::Store::Instance().DeleteAll();
        eng::Store::Instance().SetInt("SetPerformance", 1);
        world::SceneCatalog::RegisterAll();
        ASSERT_TRUE(eng::SceneManager::LoadImmediately("FreeRoam 2"));
        world.Step(2);
        controller = scene().FindIncludingInactive("GUIControls")->GetComponent<game::GUIControls>();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        eng::Store::Instance().Close();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(mStorePath + suffix);
        }
        eng::Input::Reset();
        eng::UiSystem::Instance().Reset();
    }

    eng::Scene& scene() const { return world.GetScene(); }
    GameObject& Named(const std::string& name) const {
        GameObject* object = scene().FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    void Show(const std::string& name, bool shown) const { Named(name).SetActive(shown); }
    void Say(const std::string& name, const std::string& text) const {
        auto* label = Named(name).GetComponent<eng::Text>();
        label->SetText(text);
        label->SetEnabled(true);
    }
    void Face(const std::string& name, bool shown) const {
        Named(name).GetComponent<eng::RawImage>()->SetEnabled(shown);
    }

    /// Checks the screen as it is now, naming the state in every failure.
    void Check(const std::string& state, bool touchable = true) const {
        SCOPED_TRACE(state);
        const Screen& screen = GetParam();
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        const UiRect safe{screen.insets.left, screen.insets.bottom,
                          w - screen.insets.left - screen.insets.right,
                          h - screen.insets.top - screen.insets.bottom};
        const Picture picture = Look(scene(), screen.width, screen.height);
        EXPECT_EQ(!picture.targets.empty(), touchable);
        for (const Shown& target : picture.targets) {
            EXPECT_TRUE(Inside(target.rect, safe)) << target.object->Name() << " leaves the safe area";
            // 9 mm on a phone: about 7% of a 1080-pixel-high screen.
            EXPECT_GE(std::min(target.rect.width, target.rect.height), 0.07f * h - 0.5f)
                << target.object->Name() << " is smaller than a thumb";
        }
        for (size_t i = 0; i < picture.targets.size(); ++i) {
            for (size_t j = i + 1; j < picture.targets.size(); ++j) {
                const Shown& a = picture.targets[i];
                const Shown& b = picture.targets[j];
                EXPECT_FALSE(!Related(*a.object, *b.object) && Overlap(a.rect, b.rect))
                    << a.object->Name() << " and " << b.object->Name() << " overlap";
            }
        }
        for (const GameObject* cut : picture.cut) {
            ADD_FAILURE() << cut->Name() << " does not show all of \""
                          << cut->GetComponent<eng::Text>()->GetText() << "\"";
        }
        for (const Shown& text : picture.texts) {
            EXPECT_TRUE(Inside(text.rect, safe)) << text.object->Name() << " leaves the safe area";
            std::vector<Shown> obstacles = picture.targets;
            obstacles.insert(obstacles.end(), picture.pictures.begin(), picture.pictures.end());
            for (const Shown& other : picture.texts) {
                if (other.object != text.object) {
                    obstacles.push_back(other);
                }
            }
            for (const Shown& obstacle : obstacles) {
                EXPECT_FALSE(!Related(*text.object, *obstacle.object) && Overlap(text.rect, obstacle.rect))
                    << text.object->Name() << " runs into " << obstacle.object->Name();
            }
        }
    }

    /// Shows one message at a time over the current controls, then hides it again.
    void CheckEach(const std::string& state,
                   const std::vector<std::pair<std::string, std::string>>& messages) {
        for (const auto& [name, text] : messages) {
            Say(name, text);
            Check(state + " with " + name);
            Named(name).GetComponent<eng::Text>()->SetEnabled(false);
        }
    }

    test::TestWorld world;
    game::GUIControls* controller = nullptr;
    std::string mStorePath;
};

// The longest wording each label shows in the game.
const char* const cFirstHint = "Enter the red marker to start completing missions";
const char* const cMission = "Mission 8: Get the helicopter and pick up the packages from the buildings.";

TEST_P(HudLayoutTest, EveryStateKeepsTargetsApartThumbSizedAndInsideTheSafeArea) {
    Check("start screen");
    controller->OnPrivacyPolicyClick();
    Check("privacy prompt");
    controller->OnPrivacyPolicyNoClick();

    controller->OnPlayButtonClick();
    Check("loading", false);
    world.StepSeconds(1.0f);
    ASSERT_TRUE(Named("PlayerControls").ActiveInHierarchy());

    // On foot beside a car, with the first hint and the money at its longest.
    Say("CoinsText", "$-2147483648");
    Say("GameText", cFirstHint);
    Face("SwitchCarNewX", true);
    Check("on foot");
    // A mission running on foot: its text, its clock, the goal under the money and the bomb button.
    Say("GameText", cMission);
    Say("TimeLeftText", "Time: 300.0s");
    Say("ObjectiveText", "Get the helicopter and pick up the packages from the buildings.");
    Face("BlowBomb", true);
    Check("on foot in a mission");
    CheckEach("on foot", {{"StuntsText", "+$300"},
                          {"MessageText", "Game Saved"},
                          {"BoughtCarText", "You bought this car.\nFind it parked outside the garage."},
                          {"AdsText", "No Ads Available"},
                          {"LumoAdsText", "You earned $5000!"},
                          {"EnterText", "Drive into a marker to use it"},
                          {"CarMissionsText", "Get out of the car to start the mission."},
                          {"HelicopterText", "Complete mission 8 to unlock the helicopter."},
                          {"GarageText", "Walk onto a car to buy it."}});

    Show("WeaponButtons", true);
    Named("AimTexture").GetComponent<eng::RawImage>()->SetEnabled(true);
    Check("aiming");
    Show("StickControls", false);
    Say("TimeText", "Time: 20.0s");
    Say("ScoreText", "Score: 12500");
    Check("shooting range");
    CheckEach("shooting range",
              {{"LevelText", "Level 3\nScore 1500 points"},
               {"WeaponLockedText", "Reach level 3 at the shooting range\nto unlock this weapon."}});
    Named("TimeText").GetComponent<eng::Text>()->SetEnabled(false);
    Named("ScoreText").GetComponent<eng::Text>()->SetEnabled(false);
    Show("StickControls", true);
    Show("WeaponButtons", false);
    Named("AimTexture").GetComponent<eng::RawImage>()->SetEnabled(false);

    // Driving and flying, as the take-overs switch the groups.
    Show("PlayerControls", false);
    Show("DrivingControls", true);
    Check("driving in a mission");
    CheckEach("driving",
              {{"CarMissionsText", "Get out of the car to start the mission."}, {"StuntsText", "+$300"}});
    Show("DrivingControls", false);
    Show("HelicopterControls", true);
    Face("BlowBomb", false);
    Check("flying in a mission");
    CheckEach("flying", {{"HelicopterText", "Complete mission 8 to unlock the helicopter."}});
    Show("HelicopterControls", false);
    Show("PlayerControls", true);

    controller->OnPauseButtonClick();
    Check("paused");
    controller->OnPauseGraphicsClick();
    Check("settings");
    controller->OnResetProgressClick();
    Check("settings asking to reset the progress");
    controller->OnResetNoClick();
    Show("GraphicsContent", false);
    Show("GraphicsLoading", true);
    Check("settings applying a quality level", false);
    Show("GraphicsLoading", false);
    Show("GraphicsContent", true);
    controller->OnGraphicsXClick();
    controller->OnPauseResumeClick();

    for (const char* dialog : {"BuyAmmo", "BuyBuilding", "BuyCar", "BuyWeapon", "SaveGame", "WatchVideo"}) {
        Show(dialog, true);
        Check(std::string("dialog ") + dialog);
        Show(dialog, false);
    }
}

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    const Screen& s = info.param;
    std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (s.insets.left + s.insets.right + s.insets.top + s.insets.bottom > 0.0f) {
        name += "WithCutOuts";
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::ValuesIn(cScreens), ScreenName);

} // namespace
