// The city's HUD: every name the game looks up, the child orders it relies on, faces and labels,
// the layout on wide and 4:3 screens, what starts hidden, and a picture of it.
#include "world/hud/HudBuilder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::GameObject;
using eng::RawImage;
using eng::Slider;
using eng::Text;

// Builds the whole HUD under one controller object and checks it against tables of names, child
// positions, faces, labels and starting visibility. The fixture builds a fresh HUD for each test
// and keeps the references the builder returns, so tests can reach an object by name or by
// reference and compare the two. Layout is checked through screen rectangles, which depend on the
// screen size set on the input beforehand. The last test draws the HUD in its various states and
// saves pictures, and is skipped where no graphics device can be made.
enum class Kind { Object, Button, Slider, Label, Image };

// One expected object and the component it must carry. Object means that a rectangle is enough.
struct Named {
    const char* name;
    Kind kind;
};

// Every HUD object the game's components take from the scene or look up by name.
const Named cNames[] = {
    {"PlayerControls", Kind::Object},
    {"HelicopterControls", Kind::Object},
    {"CameraGUI", Kind::Image},
    {"StickControls", Kind::Image},
    {"Controller", Kind::Image},
    {"DrivingControls", Kind::Object},
    {"WeaponButtons", Kind::Object},
    {"WeaponBox", Kind::Image},
    {"WatchVideo", Kind::Object},
    {"PauseMenu", Kind::Object},
    {"Graphics", Kind::Object},
    {"StartScreen", Kind::Object},
    {"OpenPrivacyPolicy", Kind::Object},
    {"PauseButtonNewX", Kind::Button},
    {"ChangeCamNewX", Kind::Button},
    {"JumpButtonNewX", Kind::Button},
    {"SwitchCarNewX", Kind::Button},
    {"AimButton", Kind::Button},
    {"WeaponButton", Kind::Button},
    {"PauseResume", Kind::Button},
    {"PauseGraphics", Kind::Button},
    {"PauseRestart", Kind::Button},
    {"PauseMainMenu", Kind::Button},
    {"Graphics1", Kind::Button},
    {"Graphics2", Kind::Button},
    {"Graphics3", Kind::Button},
    {"GraphicsX", Kind::Button},
    {"VSync0", Kind::Button},
    {"VSync1", Kind::Button},
    {"VSync2", Kind::Button},
    {"WatchVideoYes", Kind::Button},
    {"WatchVideoNo", Kind::Button},
    {"Play", Kind::Button},
    {"PrivacyPolicy", Kind::Button},
    {"PrivacyPolicyYes", Kind::Button},
    {"PrivacyPolicyNo", Kind::Button},
    {"CameraSlider", Kind::Slider},
    {"CarsSlider", Kind::Slider},
    {"PerformanceSlider", Kind::Slider},
    {"CoinsText", Kind::Label},
    {"StuntsText", Kind::Label},
    {"AdsText", Kind::Label},
    {"AimTexture", Kind::Image},
    {"Helicopter1", Kind::Button},
    {"Helicopter2", Kind::Button},
    {"Helicopter3", Kind::Button},
    {"Helicopter4", Kind::Button},
    {"Helicopter5", Kind::Button},
    {"Helicopter6", Kind::Button},
    {"HelicopterFire", Kind::Button},
    {"FireButton", Kind::Button},
    {"CameraTextures", Kind::Image},
    {"CameraArrow", Kind::Image},
    {"ReloadButton", Kind::Button},
    {"CrouchButton", Kind::Button},
    {"AmmoText", Kind::Label},
    {"BuyAmmo", Kind::Object},
    {"BuyAmmoText", Kind::Label},
    {"BuyAmmoYes", Kind::Button},
    {"BuyAmmoNo", Kind::Button},
    {"BlowBomb", Kind::Button},
    {"GameText", Kind::Label},
    {"CarMissionsText", Kind::Label},
    {"TimeLeftText", Kind::Label},
    {"EnterText", Kind::Label},
    {"HelicopterText", Kind::Label},
    {"GarageText", Kind::Label},
    {"BuyBuilding", Kind::Object},
    {"BuyBuildingText", Kind::Label},
    {"BuyBuildingYes", Kind::Button},
    {"BuyBuildingNo", Kind::Button},
    {"BuyCar", Kind::Object},
    {"BuyCarText", Kind::Label},
    {"BuyCarYes", Kind::Button},
    {"BuyCarNo", Kind::Button},
    {"BuyWeapon", Kind::Object},
    {"BuyWeaponText", Kind::Label},
    {"WeaponLockedText", Kind::Label},
    {"BuyWeaponYes", Kind::Button},
    {"BuyWeaponNo", Kind::Button},
    {"SaveGame", Kind::Object},
    {"SaveGameYes", Kind::Button},
    {"SaveGameNo", Kind::Button},
    {"MessageText", Kind::Label},
    {"BoughtCarText", Kind::Label},
    {"TimeText", Kind::Label},
    {"ScoreText", Kind::Label},
    {"LevelText", Kind::Label},
    {"LumoAdsText", Kind::Label},
    {"SteerLeft", Kind::Button},
    {"SteerRight", Kind::Button},
    {"GasPedal", Kind::Button},
    {"BrakePedal", Kind::Button},
    {"Handbrake", Kind::Button},
};

/// Buttons that carry a written label; every other button shows an icon only.
const std::set<std::string> cLabelled = {
    "PauseResume",    "PauseGraphics", "PauseRestart",     "PauseMainMenu",   "Graphics1",     "Graphics2",
    "Graphics3",      "VSync0",        "VSync1",           "VSync2",          "WatchVideoYes", "WatchVideoNo",
    "Play",           "PrivacyPolicy", "PrivacyPolicyYes", "PrivacyPolicyNo", "BuyAmmoYes",    "BuyAmmoNo",
    "BuyBuildingYes", "BuyBuildingNo", "BuyCarYes",        "BuyCarNo",        "BuyWeaponYes",  "BuyWeaponNo",
    "SaveGameYes",    "SaveGameNo",    "ResetProgress",    "ResetYes",        "ResetNo",       "SoundButton",
};

// Builds the HUD in the constructor, so every test starts from the untouched starting state. Input
// and the UI system are shared by the process and are reset on both sides of a test.
class HudBuilderTest : public ::testing::Test {
protected:
    HudBuilderTest() {
        eng::Input::Reset();
        // Must come before the build, so that nothing left over from an earlier test is still
        // registered when the new canvases appear.
        eng::UiSystem::Instance().Reset();
        world.Build([this](eng::Scene& scene) {
            controller = scene.CreateGameObject("GUI");
            // The builder fills the controller's object and hands back references to the parts. No
            // game component is added here, so what the tests see is the builder's work alone.
            refs = world::HudBuilder::Build(*controller);
        });
    }
    ~HudBuilderTest() override {
        eng::Input::Reset();
        eng::UiSystem::Instance().Reset();
    }

    /// The object of that name below the controller, active or not.
    GameObject* Under(const std::string& name) const {
        // The search covers the whole scene, hidden objects included. A hit outside the
        // controller's own tree counts as not found, so callers get null both for a missing name
        // and for a misplaced one.
        GameObject* object = world.GetScene().FindIncludingInactive(name);
        if (object == nullptr || !object->GetTransform().IsChildOf(controller->GetTransform())) {
            return nullptr;
        }
        return object;
    }

    // The argument takes in buttons on hidden panels too. Most dialogs start hidden, and their
    // buttons have to pass the same checks.
    std::vector<Button*> AllButtons() const { return controller->GetComponentsInChildren<Button>(true); }

    test::TestWorld world;
    GameObject* controller = nullptr;
    world::HudRefs refs;
};

TEST_F(HudBuilderTest, EveryNameTheGameUsesIsUnderTheControllerWithItsComponent) {
    for (const Named& entry : cNames) {
        SCOPED_TRACE(entry.name);
        GameObject* object = Under(entry.name);
        // An ASSERT leaves the whole test, so the first missing name ends the run. The EXPECT
        // checks below let the loop carry on to the other names.
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<eng::RectTransform>(), nullptr);
        switch (entry.kind) {
        case Kind::Object:
            break;
        case Kind::Button:
            EXPECT_NE(object->GetComponent<Button>(), nullptr);
            break;
        case Kind::Slider:
            EXPECT_NE(object->GetComponent<Slider>(), nullptr);
            break;
        case Kind::Label:
            EXPECT_NE(object->GetComponent<Text>(), nullptr);
            break;
        case Kind::Image:
            EXPECT_NE(object->GetComponent<RawImage>(), nullptr);
            break;
        }
    }
}

TEST_F(HudBuilderTest, NamesAreUniqueSoLookUpsFindTheRightObject) {
    std::set<std::string> seen;
    for (const auto& object : world.GetScene().Objects()) {
        // Only objects with a button, a text or a slider are compared. Plain images and containers
        // may share a name without failing here.
        if (object->GetComponent<Button>() != nullptr || object->GetComponent<Text>() != nullptr ||
            object->GetComponent<Slider>() != nullptr) {
            // insert reports false in its second value when the name was already there, and that
            // is how a duplicate shows up.
            EXPECT_TRUE(seen.insert(object->Name()).second) << object->Name();
        }
    }
}

TEST_F(HudBuilderTest, ChildrenSitWhereTheGameReadsThemByIndex) {
    const eng::Transform& gui = controller->GetTransform();
    // The count is an ASSERT because the lines below go on to use children 0 and 1.
    ASSERT_EQ(gui.ChildCount(), 2);
    EXPECT_EQ(gui.GetChild(0)->GetGameObject().GetComponent<eng::Canvas>() != nullptr, true);
    EXPECT_EQ(gui.GetChild(1)->GetGameObject().GetComponent<eng::Canvas>() != nullptr, true);
    EXPECT_TRUE(Under("PauseButtonNewX")->GetTransform().IsChildOf(*gui.GetChild(0)));
    // Comparing addresses proves that this very object is the first child, which a comparison of
    // names would not. The loading panel follows it as child 1, the same order the controller's
    // own test uses.
    EXPECT_EQ(gui.GetChild(1)->GetChild(0), &Under("StartScreen")->GetTransform());
    EXPECT_EQ(gui.GetChild(1)->GetChild(1)->GetGameObject().Name(), "Loading");
    EXPECT_TRUE(Under("PerformanceSlider")->GetTransform().IsChildOf(*gui.GetChild(1)->GetChild(1)));

    const eng::Transform& graphics = Under("Graphics")->GetTransform();
    // The settings sit below child 0, and child 1 is the waiting notice, which starts hidden. The
    // controller shows one or the other while a level is being applied.
    EXPECT_TRUE(Under("Graphics1")->GetTransform().IsChildOf(*graphics.GetChild(0)));
    EXPECT_TRUE(Under("CameraSlider")->GetTransform().IsChildOf(*graphics.GetChild(0)));
    EXPECT_FALSE(graphics.GetChild(1)->GetGameObject().ActiveSelf());

    const eng::Transform& box = Under("WeaponBox")->GetTransform();
    // At least three icons are needed for the loop below; more are allowed.
    ASSERT_GE(box.ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* icon = box.GetChild(i)->GetGameObject().GetComponent<RawImage>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Enabled(), i == 0) << "the pistol is in hand at the start";
    }

    const eng::Transform& privacy = Under("OpenPrivacyPolicy")->GetTransform();
    // The yes and no buttons are fixed at indices 1 and 2, so anything added to this dialog has to
    // come after them.
    EXPECT_EQ(privacy.GetChild(1), &Under("PrivacyPolicyYes")->GetTransform());
    EXPECT_EQ(privacy.GetChild(2), &Under("PrivacyPolicyNo")->GetTransform());
    const eng::Transform& start = Under("StartScreen")->GetTransform();
    // These two are found by name among the start screen's direct children. The ASSERT guards the
    // use of the result just below.
    ASSERT_NE(start.Find("Play"), nullptr);
    ASSERT_NE(start.Find("PrivacyPolicy"), nullptr);
    EXPECT_NE(start.Find("Play")->GetGameObject().GetComponent<Button>(), nullptr);

    const eng::Transform& crouch = Under("CrouchButton")->GetTransform();
    // The reference must point to the icon inside the button and not to the button's own face,
    // which is a RawImage as well.
    EXPECT_EQ(crouch.GetChild(0)->GetGameObject().GetComponent<RawImage>(), refs.CrouchIcon.Get());
    EXPECT_EQ(refs.CrouchIcon->GetGameObject().GetComponent<eng::RectTransform>()->AnchoredPosition(),
              eng::Vector2(0.0f, -8.5f));
    // Checks that the knob is a direct child of the stick's base, where a look-up by name finds
    // it.
    EXPECT_EQ(Under("StickControls")->GetTransform().Find("Controller"),
              &Under("Controller")->GetTransform());
}

TEST_F(HudBuilderTest, EveryButtonShowsAFaceAndTheWrittenOnesALabel) {
    const std::vector<Button*> buttons = AllButtons();
    // Guards the loop as well: with an empty list every check below would pass without having
    // looked at anything.
    EXPECT_GE(buttons.size(), 45u);
    for (Button* button : buttons) {
        const std::string& name = button->GetGameObject().Name();
        SCOPED_TRACE(name);
        auto* face = button->GetGameObject().GetComponent<RawImage>();
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->GetTexture(), nullptr);
        // The button has to tint the same image that it shows, or a press would give no visible
        // answer.
        EXPECT_EQ(button->TargetGraphic(), face);
        // Hidden labels are searched too, since many of these buttons sit on panels that start
        // hidden.
        Text* label = button->GetGameObject().GetComponentInChildren<Text>(true);
        // The table works both ways. A listed button must have a label, and one that is not listed
        // must have none, so a new written button has to be added to the table.
        if (cLabelled.count(name) != 0) {
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->GetText().empty());
            EXPECT_FALSE(label->RaycastTarget()) << "a label must not swallow the tap";
        } else {
            EXPECT_EQ(label, nullptr);
        }
    }
    ASSERT_NE(refs.Button1, nullptr);
    ASSERT_NE(refs.Button2, nullptr);
    // The two faces mark chosen and not chosen, so they must be different textures.
    EXPECT_NE(refs.Button1, refs.Button2);
    // All six choices start with the face for not chosen. The builder does not know the stored
    // settings, and the chosen ones get Button1 later.
    for (const auto& choice :
         {refs.Graphics1, refs.Graphics2, refs.Graphics3, refs.VSync0, refs.VSync1, refs.VSync2}) {
        EXPECT_EQ(choice->GetGameObject().GetComponent<RawImage>()->GetTexture(), refs.Button2);
    }
}

TEST_F(HudBuilderTest, RefsHoldTheObjectsOfTheirNames) {
    // Pairs each reference with the name its object must have, which catches two references
    // swapped by mistake. The helicopter buttons are counted from 0 in the array and from 1 in
    // their names, so index 3 is Helicopter4.
    const std::pair<const char*, eng::Object*> table[] = {
        {"CoinsText", refs.CoinsText.Get()},
        {"SwitchCarNewX", refs.SwitchCarNewX.Get()},
        {"CameraSlider", refs.CameraSlider.Get()},
        {"Graphics", refs.Graphics.Get()},
        {"Play", refs.PlayButton.Get()},
        {"Helicopter4", refs.HelicopterButtons[3].Get()},
        {"BuyWeaponText", refs.BuyWeaponText.Get()},
        {"WeaponLockedText", refs.WeaponLockedText.Get()},
        {"AimTexture", refs.AimTexture.Get()},
        {"Controller", refs.Controller.Get()},
        {"LumoAdsText", refs.LumoAdsText.Get()},
        {"PrivacyPolicyNo", refs.PrivacyPolicyNo.Get()},
    };
    for (const auto& [name, object] : table) {
        SCOPED_TRACE(name);
        // Stops before the name is read through a null reference.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Name(), name);
    }
    // The canvases are compared by position, since the controller reads them as child 0 and child
    // 1.
    EXPECT_EQ(refs.HudCanvas.Get(), &controller->GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(refs.StartScreenCanvas.Get(), &controller->GetTransform().GetChild(1)->GetGameObject());
}

TEST_F(HudBuilderTest, AFreshSceneShowsTheOnFootControlsAndHidesMenusDialogsAndMessages) {
    const std::pair<const char*, bool> objects[] = {
        {"PlayerControls", true},   {"StickControls", true},
        {"CameraGUI", true},        {"StartScreen", true},
        {"DrivingControls", false}, {"HelicopterControls", false},
        {"WeaponButtons", false},   {"PauseMenu", false},
        {"Graphics", false},        {"WatchVideo", false},
        {"BuyAmmo", false},         {"BuyBuilding", false},
        {"BuyCar", false},          {"BuyWeapon", false},
        {"SaveGame", false},        {"OpenPrivacyPolicy", false},
        {"Loading", false},         {"PerformanceSlider", false},
    };
    for (const auto& [name, shown] : objects) {
        // This takes the parents into account, so an object inside a hidden panel counts as
        // hidden. PerformanceSlider is such a case, as it lies below Loading.
        EXPECT_EQ(Under(name)->ActiveInHierarchy(), shown) << name;
    }
    for (const char* name :
         {"StuntsText", "AdsText", "GameText", "TimeLeftText", "CarMissionsText", "HelicopterText",
          "GarageText", "MessageText", "BoughtCarText", "WeaponLockedText", "LumoAdsText", "EnterText",
          "TimeText", "ScoreText", "LevelText"}) {
        // Messages are hidden by switching off the text component and not the object. They can
        // then be shown by enabling the text alone.
        EXPECT_FALSE(Under(name)->GetComponent<Text>()->Enabled()) << name;
    }
    EXPECT_TRUE(refs.CoinsText->Enabled());
    EXPECT_FALSE(refs.AimTexture->Enabled());
    // These two buttons are hidden through their face only, so the image component is what has to
    // be checked. Their objects' active state is not tested here.
    EXPECT_FALSE(refs.SwitchCarNewX->GetGameObject().GetComponent<RawImage>()->Enabled());
    EXPECT_FALSE(refs.BlowBomb->GetGameObject().GetComponent<RawImage>()->Enabled());
}

// A screen size, and whether the four elements that the controller moves on 4:3 screens take their
// moved positions.
struct ScreenCase {
    int width;
    int height;
    bool tall;
};

/// The screen rect of an element, whatever the active state of its objects.
eng::UiRect Bounds(const GameObject& object) {
    return eng::RectTransform::ScreenBounds(eng::RectTransform::PlacementOf(object));
}

// Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
// neighbours that merely touch are apart: with one from 0 to 80 and the next starting at 80, 80 <
// 80 is false.
bool Overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudBuilderTest, ButtonsStayOnScreenAndApartOnWideAnd43Screens) {
    // A 4:3 screen also gets the controller's tall-screen positions.
    const ScreenCase screens[] = {
        {1280, 720, false}, {1024, 768, false}, {1024, 768, true}, {2048, 1536, true}};
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                     (screen.tall ? " tall" : ""));
        // Has to come before any rectangle is asked for, because the layout is worked out from
        // this size.
        eng::Input::SetScreenSize(screen.width, screen.height);
        // The moved positions are never put back, and the same HUD serves all four cases. The tall
        // cases must therefore stay at the end of the list, or a wide case would be checked with
        // them.
        if (screen.tall) {
            refs.PauseButtonNewX->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition(
                {-450, -55});
            refs.ChangeCamNewX->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition(
                {-450, -165});
            refs.SwitchCarNewX->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition(
                {-450, -285});
            refs.CoinsText->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition(
                {100, -34});
        }
        const eng::UiRect screenRect(0, 0, static_cast<float>(screen.width),
                                     static_cast<float>(screen.height));
        const std::vector<Button*> buttons = AllButtons();
        for (Button* button : buttons) {
            const eng::UiRect r = Bounds(button->GetGameObject());
            // The rectangles are not rotated, so it is enough that two opposite corners lie on the
            // screen.
            EXPECT_TRUE(screenRect.Contains(r.Min()) && screenRect.Contains(r.Max()))
                << button->GetGameObject().Name() << " leaves the screen";
            // Thumb-sized: at least 7% of the screen height on the shorter side.
            EXPECT_GE(std::min(r.width, r.height), 0.07f * static_cast<float>(screen.height))
                << button->GetGameObject().Name();
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const eng::Transform* a = buttons[i]->GetTransform().Parent();
                const eng::Transform* b = buttons[j]->GetTransform().Parent();
                // Only buttons with the same parent are compared. Buttons on different panels may
                // share a place, since a dialog lies over the controls and the driving and walking
                // controls are not shown together.
                if (a == b) {
                    EXPECT_FALSE(
                        Overlap(Bounds(buttons[i]->GetGameObject()), Bounds(buttons[j]->GetGameObject())))
                        << buttons[i]->GetGameObject().Name() << " and "
                        << buttons[j]->GetGameObject().Name();
                }
            }
        }
        // The controls shown together on foot, with the top-row buttons and the map.
        std::vector<GameObject*> onFoot = {
            Under("StickControls"), Under("JumpButtonNewX"), Under("AimButton"),    Under("CrouchButton"),
            Under("WeaponButton"),  Under("FireButton"),     Under("ReloadButton"), Under("PauseButtonNewX"),
            Under("ChangeCamNewX"), Under("SwitchCarNewX"),  Under("Map"),          Under("CoinsText"),
            Under("BlowBomb")};
        // These elements have different parents, so the loop above misses many of the pairs. The
        // list also has parts that are not buttons, such as the stick, the map and the coins.
        for (size_t i = 0; i < onFoot.size(); ++i) {
            for (size_t j = i + 1; j < onFoot.size(); ++j) {
                EXPECT_FALSE(Overlap(Bounds(*onFoot[i]), Bounds(*onFoot[j])))
                    << onFoot[i]->Name() << " and " << onFoot[j]->Name();
            }
        }
    }
}

TEST_F(HudBuilderTest, RacingLayoutSteersOnTheLeftAndPedalsOnTheRight) {
    eng::Input::SetScreenSize(1280, 720);
    // Half of the 1280 pixel width. The right edge is compared on the left side and the left edge
    // on the right side, so a control that crosses the middle fails.
    const float middle = 640.0f;
    for (const char* name :
         {"SteerLeft", "SteerRight", "Helicopter1", "Helicopter2", "Helicopter3", "Helicopter4"}) {
        EXPECT_LT(Bounds(*Under(name)).Max().x, middle) << name;
    }
    for (const char* name :
         {"GasPedal", "BrakePedal", "Handbrake", "Helicopter5", "Helicopter6", "HelicopterFire"}) {
        EXPECT_GT(Bounds(*Under(name)).Min().x, middle) << name;
    }
    // Within each side the order counts too: left before right for steering, and the brake to the
    // left of the gas.
    EXPECT_LT(Bounds(*Under("SteerLeft")).Max().x, Bounds(*Under("SteerRight")).Min().x);
    EXPECT_LT(Bounds(*Under("BrakePedal")).Max().x, Bounds(*Under("GasPedal")).Min().x);
}

/// Fraction of pixels that differ from a reference picture, and the number of distinct colours seen.
std::pair<float, size_t> Difference(const eng::Image& image, const eng::Image& reference) {
    size_t differ = 0;
    size_t total = 0;
    std::set<uint32_t> colours;
    // Every second pixel in both directions is enough and takes a quarter of the work: a 1280 by
    // 720 picture gives 640 * 360 = 230400 samples. Both pictures must have the same size, because
    // the reference is read at the same positions.
    for (int y = 0; y < image.Height(); y += 2) {
        for (int x = 0; x < image.Width(); x += 2) {
            const auto p = image.GetPixel(x, y);
            differ += p != reference.GetPixel(x, y) ? 1 : 0;
            ++total;
            // Packs the three colour channels into one number so that a set can count them. For
            // example 255, 128, 0 becomes 0xFF8000.
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    }
    // The share lies between 0 and 1. The picture must not be empty, as the division needs at
    // least one sample.
    return {static_cast<float>(differ) / static_cast<float>(total), colours.size()};
}

TEST_F(HudBuilderTest, OffScreenPicturesOfTheHudAreNotBlank) {
    std::string error;
    eng::GraphicsDeviceOptions options;
    options.width = 1280;
    options.height = 720;
    options.headless = true;
    std::unique_ptr<eng::GraphicsDevice> device = eng::GraphicsDevice::Create(options, error);
    if (!device) {
        // A machine that cannot draw off screen is no failure of the HUD, so the test is skipped
        // and the reason is printed.
        GTEST_SKIP() << "no off-screen drawing here: " << error;
    }
    // The same size as the device, so that the layout and the drawing agree.
    eng::Input::SetScreenSize(1280, 720);
    // A city-toned backdrop stands in for the 3D view behind the HUD.
    GameObject* back = world.GetScene().CreateGameObject("Backdrop");
    // The low sort order puts the backdrop behind the HUD's canvases.
    back->AddComponent<eng::Canvas>()->SetSortOrder(-10);
    back->AddComponent<eng::RectTransform>();
    GameObject* sky = world.GetScene().CreateGameObject("Sky", &back->GetTransform());
    // The sky covers the screen from 45% of its height upwards and the street covers the rest, so
    // no bare background is left. At 720 pixels the line between them is 324 from the bottom.
    sky->AddComponent<eng::RectTransform>()->Configure({0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    sky->AddComponent<RawImage>()->SetColor({0.55f, 0.7f, 0.86f, 1});
    GameObject* street = world.GetScene().CreateGameObject("Street", &back->GetTransform());
    street->AddComponent<eng::RectTransform>()->Configure({0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    street->AddComponent<RawImage>()->SetColor({0.36f, 0.37f, 0.38f, 1});

    // Draws the present state, reads it back, and saves it under the given name in the working
    // directory. A failed save is recorded as a failure, but the picture is still returned for
    // comparison.
    const auto shoot = [&](const std::string& file) {
        eng::UiSystem::Instance().Render(device->DrawableWidth(), device->DrawableHeight());
        const eng::Image image = device->ReadPixels();
        EXPECT_TRUE(image.SavePng(file));
        return image;
    };
    // With both canvases off only the backdrop is drawn. This picture is the reference, so the
    // shares measured later count what the HUD adds and not the backdrop.
    refs.HudCanvas->SetActive(false);
    refs.StartScreenCanvas->SetActive(false);
    const eng::Image empty = shoot("hud-none.png");
    refs.HudCanvas->SetActive(true);
    const auto [inGameShare, inGameColours] = Difference(shoot("hud-on-foot.png"), empty);
    // At least a tenth of the samples must change, which is more than 23040 of 230400. The colour
    // count rules out a HUD drawn as a few flat boxes.
    EXPECT_GT(inGameShare, 0.1f);
    EXPECT_GT(inGameColours, 200u);

    // From here on each state is set by hand, since no controller runs in this scene. Each one is
    // undone before the next, or its parts would show up in the following picture.
    refs.WeaponButtons->SetActive(true);
    refs.AimTexture->SetEnabled(true);
    refs.SwitchCarNewX->GetGameObject().GetComponent<RawImage>()->SetEnabled(true);
    refs.GameText->SetText("Mission 3: Buy a car from the garage.");
    refs.GameText->SetEnabled(true);
    refs.TimeLeftText->SetEnabled(true);
    refs.CoinsText->SetText("$10000");
    shoot("hud-aiming.png");
    refs.WeaponButtons->SetActive(false);
    refs.AimTexture->SetEnabled(false);
    refs.GameText->SetEnabled(false);
    refs.TimeLeftText->SetEnabled(false);

    // The three sets of controls share the screen, so one is switched off before another is
    // switched on. The walking controls come back at the end for the pictures that follow.
    refs.PlayerControls->SetActive(false);
    refs.DrivingControls->SetActive(true);
    shoot("hud-driving.png");
    refs.DrivingControls->SetActive(false);
    refs.HelicopterControls->SetActive(true);
    shoot("hud-helicopter.png");
    refs.HelicopterControls->SetActive(false);
    refs.PlayerControls->SetActive(true);

    refs.PauseMenu->SetActive(true);
    shoot("hud-pause.png");
    refs.PauseMenu->SetActive(false);
    refs.Graphics->SetActive(true);
    // Gives one quality level and one VSync choice the chosen face, so the picture shows both
    // faces side by side. They are not changed back, as the settings panel is not drawn again.
    refs.Graphics1->GetGameObject().GetComponent<RawImage>()->SetTexture(refs.Button1);
    refs.VSync1->GetGameObject().GetComponent<RawImage>()->SetTexture(refs.Button1);
    shoot("hud-settings.png");
    refs.Graphics->SetActive(false);
    refs.BuyBuilding->SetActive(true);
    shoot("hud-dialog.png");
    refs.BuyBuilding->SetActive(false);

    refs.HudCanvas->SetActive(false);
    refs.StartScreenCanvas->SetActive(true);
    const auto [startShare, startColours] = Difference(shoot("hud-start-screen.png"), empty);
    // The start screen must change more than half of the picture, far more than the HUD on foot,
    // which leaves most of the view free.
    EXPECT_GT(startShare, 0.5f);
    EXPECT_GT(startColours, 100u);
    // The dialog is opened with the start screen still showing, so the picture has the one on top
    // of the other.
    refs.OpenPrivacyPolicy->SetActive(true);
    shoot("hud-privacy.png");

    // A 4:3 tablet with the controller's tall-screen positions.
    refs.StartScreenCanvas->SetActive(false);
    refs.HudCanvas->SetActive(true);
    // The device and the input each keep a size of their own, and both have to change. The picture
    // taken here is not compared with the reference, which has the old size.
    device->SetSize(1024, 768);
    eng::Input::SetScreenSize(1024, 768);
    refs.PauseButtonNewX->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition(
        {-450, -55});
    refs.ChangeCamNewX->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition({-450, -165});
    refs.SwitchCarNewX->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition({-450, -285});
    refs.CoinsText->GetGameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition({100, -34});
    shoot("hud-4x3.png");
}

} // namespace
