// Canvas scaling and rect placement, checked in screen pixels, and hit-testing on several screens.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

#include <cmath>
#include <string>
#include <vector>

using eng::GameObject;
using eng::RectTransform;
using eng::Scene;
using eng::UiRect;
using eng::Vector2;

namespace {

// Each test builds a small scene through the fixture's world and compares computed geometry with
// numbers worked out by hand. The screen size is set before the scene is built wherever placement
// depends on it, and elements are then looked up by name. Rects are checked as ScreenRect gives
// them, with y counted from the bottom, while element centres and touches use window pixels with y
// counted from the top. The button test joins the two sides by tapping at the centre the UI system
// reports. The last test reaches the same elements through the registry's "Object.property" names.
class CanvasLayoutTest : public uitest::UiTest {};

// The two ratios are blended as powers, not averaged. At 1600 x 600 over the 800 x 600 reference
// they are 2 and 1, and a match of 0.5 gives 2^0.5 * 1^0.5, about 1.414, where a plain average
// would give 1.5. Likewise 1600 x 300 gives ratios 2 and 0.5, which cancel to 1. Match 0 takes the
// width ratio alone and match 1 the height ratio alone.
TEST_F(CanvasLayoutTest, ScaleBlendsWidthAndHeightRatios) {
    struct Case {
        int width;
        int height;
        float match;
        float scale;
    };
    const std::vector<Case> cases = {
        {800, 600, 0.0f, 1.0f},  {1600, 1200, 0.0f, 2.0f}, {1600, 1200, 1.0f, 2.0f},
        {1600, 600, 0.0f, 2.0f}, {1600, 600, 1.0f, 1.0f},  {1600, 600, 0.5f, std::sqrt(2.0f)},
        {3200, 600, 0.5f, 2.0f}, {400, 600, 0.0f, 0.5f},   {1280, 720, 0.0f, 1.6f},
        {1280, 720, 1.0f, 1.2f}, {1600, 300, 0.5f, 1.0f},
    };
    world.Build([](Scene& scene) { MakeCanvas(scene); });
    auto* canvas = world.GetScene().Find("Canvas")->GetComponent<eng::Canvas>();
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(c.width, c.height), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // With scaling off the factor is 1 even at 1600 x 1200, where both ratios are 2 and no match
    // value could give 1.
    canvas->SetScaleWithScreenSize(false);
    EXPECT_EQ(canvas->ScaleFactor(1600, 1200), 1.0f);
}

// Uses non-fatal checks, so a wrong rect reports all its differing sides at once; `what` tells
// which element of a table failed.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Screen 1600 x 1200 over a reference of 800 x 600: every unit is two pixels.
TEST_F(CanvasLayoutTest, RectsPlaceFromAnchorsPivotPositionSizeRotationAndScale) {
    struct Case {
        std::string name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 position;
        Vector2 size;
        float rotation;
        Vector2 scale;
        UiRect screen;
    };
    // Position and size are in canvas units and double on screen. For "top right corner" the
    // anchor is pixel (1600, 1200), the offset moves the pivot to (1580, 1180), and a pivot of (1,
    // 1) puts the 200 x 100 rect at (1380, 1080). Between split anchors the size is added to the
    // anchored span: 800 - 20 = 780 units, or 1560 pixels. Rotation is counter-clockwise in
    // degrees about the pivot, and the expected rect bounds the turned shape: about (200, 200) the
    // 200 x 100 rect comes to cover x 100 to 200 and y 200 to 400.
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         0,
         {1, 1},
         {700, 550, 200, 100}},
        {"offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         0,
         {1, 1},
         {720, 510, 200, 100}},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         0,
         {1, 1},
         {1380, 1080, 200, 100}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40}, 0, {1, 1}, {0, 0, 80, 80}},
        {"stretched with margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         0,
         {1, 1},
         {20, 40, 1560, 1120}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, 0, {1, 1}, {0, 1080, 1600, 120}},
        {"quarter turn",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         90,
         {1, 1},
         {750, 500, 100, 200}},
        {"turn about the corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {100, 50},
         90,
         {1, 1},
         {100, 200, 100, 200}},
        {"scaled",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         0,
         {2, 0.5f},
         {600, 575, 400, 50}},
    };
    eng::Input::SetScreenSize(1600, 1200);
    // All cases share one canvas and are found again by name, so a new case needs a name of its
    // own.
    world.Build([&cases](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene);
        for (const Case& c : cases) {
            GameObject* go = scene.CreateGameObject(c.name, &canvas->GetTransform());
            auto* rect = go->AddComponent<RectTransform>();
            rect->Configure(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            rect->SetRotationZ(c.rotation);
            rect->SetLocalScale(c.scale);
        }
    });
    for (const Case& c : cases) {
        ExpectRect(world.GetScene().Find(c.name)->GetComponent<RectTransform>()->ScreenRect(), c.screen,
                   c.name);
    }
}

// The panel covers x 100 to 300 and y 100 to 200. Group has no RectTransform, so Corner anchors to
// the panel's top right at (300, 200) and, with its pivot there too, starts at (280, 190). Fill
// has zero size and takes its extent from the anchors alone: half the panel's width and its full
// height.
TEST_F(CanvasLayoutTest, ChildrenPlaceInsideTheirParentAndSkipPlainGroups) {
    eng::Input::SetScreenSize(800, 600);
    world.Build([](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene);
        GameObject* panel = MakeRect(scene, "Panel", canvas, {0, 0}, {100, 100}, {200, 100}, {0, 0});
        GameObject* group = scene.CreateGameObject("Group", &panel->GetTransform());
        MakeRect(scene, "Corner", group, {1, 1}, {0, 0}, {20, 10}, {1, 1});
        GameObject* fill = scene.CreateGameObject("Fill", &panel->GetTransform());
        fill->AddComponent<RectTransform>()->Configure({0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    });
    ExpectRect(world.GetScene().Find("Corner")->GetComponent<RectTransform>()->ScreenRect(),
               {280, 190, 20, 10}, "corner");
    ExpectRect(world.GetScene().Find("Fill")->GetComponent<RectTransform>()->ScreenRect(),
               {100, 100, 100, 100}, "fill");
}

// A button pinned to the bottom-right corner must be found and tapped at its drawn place on any screen.
TEST_F(CanvasLayoutTest, AnchoredButtonIsHitWhereItStandsOnEveryScreenSize) {
    struct Case {
        int width;
        int height;
        Vector2 centre;
    };
    // Reference 1280 x 720 by width; the button is 100 x 60 units, 20 units in from the corner.
    const std::vector<Case> cases = {
        {1280, 720, {1280 - 70, 720 - 50}},
        {2560, 1440, {2560 - 140, 1440 - 100}},
        {640, 480, {640 - 35, 480 - 25}},
        {2400, 1080, {2400 - 131.25f, 1080 - 93.75f}},
    };
    for (const Case& c : cases) {
        // Drops what the previous screen size left behind, so that only one "Fire" button exists
        // when it is looked up by name.
        Clear();
        eng::Input::SetScreenSize(c.width, c.height);
        // The listener holds a reference to this counter, so the taps that may reach it must stay
        // inside the same iteration.
        int clicks = 0;
        world.Build([&clicks](Scene& scene) {
            GameObject* canvas = MakeCanvas(scene, {1280, 720});
            GameObject* button = MakeRect(scene, "Fire", canvas, {1, 0}, {-20, 20}, {100, 60}, {1, 0});
            button->AddComponent<eng::RawImage>();
            button->AddComponent<eng::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
        });
        Vector2 centre;
        // Fatal, because the taps below are aimed from this centre and would mean nothing without
        // it.
        ASSERT_TRUE(eng::UiSystem::Instance().ElementCentre("Fire", centre));
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f) << c.width;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f) << c.width;

        const float scale = static_cast<float>(c.width) / 1280.0f;
        const float halfWidth = 50.0f * scale;
        // Probes the centre, one pixel inside the left and right edges, two pixels beyond the left
        // edge and two below the bottom edge. At 640 x 480 the scale is 0.5 and the half width 25,
        // so offsets of -24 and 24 must click while -27 must not. The 20 unit margin keeps the
        // points below the button on the screen.
        for (const Vector2 offset : {Vector2(0, 0), Vector2(-halfWidth + 1, 0), Vector2(halfWidth - 1, 0),
                                     Vector2(-halfWidth - 2, 0), Vector2(0, 30 * scale + 2)}) {
            const bool inside = std::fabs(offset.x) < halfWidth && std::fabs(offset.y) < 30 * scale;
            // The counter runs on across the offsets, so each tap is judged by its difference.
            const int before = clicks;
            Touch(0, eng::TouchPhase::Began, centre + offset);
            Touch(0, eng::TouchPhase::Ended, centre + offset);
            // Press and release are both queued before this single step, so a tap that fits in one
            // frame must still click.
            world.Step();
            EXPECT_EQ(clicks - before, inside ? 1 : 0) << c.width << "x" << c.height << " offset " << offset;
        }
    }
}

// Three ways to have no centre: an inactive element, an active object without a RectTransform, and
// a name that does not exist. Each must return false.
TEST_F(CanvasLayoutTest, ElementCentreIgnoresHiddenAndUnknownElements) {
    world.Build([](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene);
        MakeRect(scene, "Hidden", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10})->SetActive(false);
        scene.CreateGameObject("NotUi");
    });
    Vector2 centre;
    EXPECT_FALSE(eng::UiSystem::Instance().ElementCentre("Hidden", centre));
    EXPECT_FALSE(eng::UiSystem::Instance().ElementCentre("NotUi", centre));
    EXPECT_FALSE(eng::UiSystem::Instance().ElementCentre("Nobody", centre));
}

// The button has no Text of its own, so "BuyButton.text" is answered by the Text of its child
// Caption. Empty has neither text nor slider, so its "text" and "value" must fail instead of
// returning an empty result.
TEST_F(CanvasLayoutTest, RegistryReadsAndWritesUiElements) {
    world.Build([](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene);
        GameObject* label = MakeRect(scene, "AmmoText", canvas, {0.5f, 0.5f}, {12, -4}, {100, 30});
        label->AddComponent<eng::Text>()->SetText("10/3");
        GameObject* button = MakeRect(scene, "BuyButton", canvas, {0.5f, 0.5f}, {0, 0}, {100, 30});
        button->AddComponent<eng::RawImage>();
        button->AddComponent<eng::Button>();
        MakeRect(scene, "Caption", button, {0.5f, 0.5f}, {0, 0}, {90, 20})
            ->AddComponent<eng::Text>()
            ->SetText("Buy");
        MakeRect(scene, "Empty", canvas, {0.5f, 0.5f}, {0, 0}, {1, 1});
    });
    eng::Registry& registry = eng::Registry::Instance();
    auto read = [&registry](const std::string& name) {
        eng::Value v;
        EXPECT_EQ(registry.Get(name, v), eng::Registry::Status::Ok) << name;
        return v.ToString();
    };
    // ToString puts quotes around strings, hence the escaped quotes in the expected text.
    EXPECT_EQ(read("AmmoText.text"), "\"10/3\"");
    EXPECT_EQ(read("BuyButton.text"), "\"Buy\"");
    EXPECT_EQ(read("AmmoText.anchored"), eng::Value::Vec2({12, -4}).ToString());
    EXPECT_EQ(read("BuyButton.enabled"), "true");
    EXPECT_EQ(read("AmmoText.enabled"), "true");

    EXPECT_EQ(registry.Set("AmmoText.text", eng::Value::String("9/3")), eng::Registry::Status::Ok);
    EXPECT_EQ(registry.Set("AmmoText.enabled", eng::Value::Bool(false)), eng::Registry::Status::Ok);
    EXPECT_EQ(registry.Set("AmmoText.anchored", eng::Value::Vec2({1, 2})), eng::Registry::Status::Ok);
    // The writes are checked on the components themselves, since reading back through the registry
    // could hide a value that never reached them. "enabled" lands on the Text component's own
    // flag.
    auto* label = world.GetScene().Find("AmmoText");
    EXPECT_EQ(label->GetComponent<eng::Text>()->GetText(), "9/3");
    EXPECT_FALSE(label->GetComponent<eng::Text>()->Enabled());
    EXPECT_EQ(label->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(1, 2));

    eng::Value v;
    EXPECT_NE(registry.Get("Empty.text", v), eng::Registry::Status::Ok);
    EXPECT_NE(registry.Get("Empty.value", v), eng::Registry::Status::Ok);
}

} // namespace
