// Buttons and sliders under fingers and from code.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

using eng::Button;
using eng::GameObject;
using eng::Scene;
using eng::Slider;
using eng::TouchPhase;
using eng::UiColor;
using eng::Vector2;

namespace {

// Drives buttons and sliders with simulated fingers and direct calls, then checks what their
// listeners heard and how they look. A test first calls BuildButtons or BuildSlider, whose
// listeners append to the shared `clicks` and `changes`. Touches are queued and take effect in
// world.Step(), so checks on them come after a step, whereas direct setters are checked at once.
// The screen matches the canvas reference, so one unit is one pixel and the touch positions can be
// read straight off the layout.
class ControlsTest : public uitest::UiTest {
protected:
    ControlsTest() { eng::Input::SetScreenSize(800, 600); }

    /// Buttons "Left" and "Right" whose clicks append their name to `clicks`.
    void BuildButtons() {
        // Left covers x 150 to 250 and Right 550 to 650, both on rows 250 to 350. The tests rely
        // on x 400 touching neither.
        world.Build([this](Scene& scene) {
            GameObject* canvas = MakeCanvas(scene);
            for (const auto& [name, x] : {std::pair<std::string, float>{"Left", -200}, {"Right", 200}}) {
                GameObject* go = MakeRect(scene, name, canvas, {0.5f, 0.5f}, {x, 0}, {100, 100});
                go->AddComponent<eng::RawImage>();
                // The name is copied into the lambda because the pair it comes from is gone once
                // the build ends, long before a click.
                go->AddComponent<Button>()->OnClick().AddListener([this, n = name] { clicks.push_back(n); });
            }
        });
        world.Step();
    }
    Button* ButtonNamed(const std::string& name) {
        return world.GetScene().Find(name)->GetComponent<Button>();
    }
    // Reads the colour from the image beside the button, which is where the button shows its
    // state.
    UiColor TintOf(const std::string& name) {
        return world.GetScene().Find(name)->GetComponent<eng::RawImage>()->Tint();
    }

    /// A slider 400 units wide in the middle of the screen with a handle 20 units wide on its track.
    void BuildSlider(float min, float max, bool whole) {
        world.Build([this, min, max, whole](Scene& scene) {
            GameObject* canvas = MakeCanvas(scene);
            GameObject* go = MakeRect(scene, "Volume", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
            go->AddComponent<eng::RawImage>();
            auto* slider = go->AddComponent<Slider>();
            GameObject* area = scene.CreateGameObject("Handle Slide Area", &go->GetTransform());
            // Stretched over the slider with no margin, so the track is the full 400 units, x 200
            // to 600.
            area->AddComponent<eng::RectTransform>()->Configure({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            GameObject* handle = MakeRect(scene, "Handle", area, {0, 0.5f}, {0, 0}, {20, 40});
            handle->AddComponent<eng::RawImage>();
            slider->SetHandleRect(handle->GetComponent<eng::RectTransform>());
            slider->SetMinValue(min);
            slider->SetMaxValue(max);
            slider->SetWholeNumbers(whole);
            // Added after the range and rounding are set, so that the setup calls are not recorded
            // as changes.
            slider->OnValueChanged().AddListener([this](float v) { changes.push_back(v); });
        });
        world.Step();
        // Anything heard during the first frame is dropped, so a test starts with an empty record.
        changes.clear();
    }
    Slider* TheSlider() { return world.GetScene().Find("Volume")->GetComponent<Slider>(); }

    std::vector<std::string> clicks;
    std::vector<float> changes;
};

// A click comes on release, not on press, and each finger carries its own. Finger 1 lifts first,
// so Right is heard before Left although Left was pressed first.
TEST_F(ControlsTest, TwoFingersClickTwoButtonsAtOnce) {
    BuildButtons();
    Touch(0, TouchPhase::Began, {200, 300});
    Touch(1, TouchPhase::Began, {600, 300});
    world.Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(ButtonNamed("Left")->IsPressed());
    EXPECT_TRUE(ButtonNamed("Right")->IsPressed());
    Touch(1, TouchPhase::Ended, {600, 300});
    Touch(0, TouchPhase::Ended, {200, 300});
    world.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

// The expected colours are read from the button, so the test does not depend on a palette. Each
// step continues from the one before it: the first four are one finger that leaves and returns,
// the last three a new touch.
TEST_F(ControlsTest, PressedLookFollowsTheFingerOnAndOffTheButton) {
    BuildButtons();
    const UiColor normal = ButtonNamed("Left")->NormalColor();
    const UiColor pressed = ButtonNamed("Left")->PressedColor();
    const UiColor highlighted = ButtonNamed("Left")->HighlightedColor();
    struct Step {
        TouchPhase phase;
        Vector2 pixel;
        UiColor tint;
    };
    const std::vector<Step> steps = {
        {TouchPhase::Began, {200, 300}, pressed},
        {TouchPhase::Moved, {400, 300}, normal},
        {TouchPhase::Moved, {210, 300}, pressed},
        {TouchPhase::Ended, {210, 300}, normal},
        // A finger that went down elsewhere only highlights it.
        {TouchPhase::Began, {400, 300}, normal},
        {TouchPhase::Moved, {200, 300}, highlighted},
        {TouchPhase::Ended, {200, 300}, normal},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Touch(0, steps[i].phase, steps[i].pixel);
        world.Step();
        EXPECT_EQ(TintOf("Left"), steps[i].tint) << "step " << i;
    }
    // Only the first touch clicks, as it began and ended on Left; the second ended there but began
    // in the gap.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

// Both fingers are on Left. The second one's release counts as its own click but must not clear
// the pressed state the first still holds, and the first then clicks too, making two.
TEST_F(ControlsTest, ASecondFingerLiftingKeepsTheFirstOnesPress) {
    BuildButtons();
    Touch(0, TouchPhase::Began, {200, 300});
    Touch(1, TouchPhase::Began, {220, 310});
    world.Step();
    Touch(1, TouchPhase::Ended, {220, 310});
    world.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
    EXPECT_TRUE(ButtonNamed("Left")->IsPressed());
    Touch(0, TouchPhase::Ended, {200, 300});
    world.Step();
    EXPECT_FALSE(ButtonNamed("Left")->IsPressed());
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ControlsTest, AButtonThatIsNotInteractableIgnoresTapsAndCode) {
    BuildButtons();
    ButtonNamed("Left")->SetInteractable(false);
    // No step is run in between, so the disabled colour must be applied by the setter itself.
    EXPECT_EQ(TintOf("Left"), ButtonNamed("Left")->DisabledColor());
    Touch(0, TouchPhase::Began, {200, 300});
    Touch(0, TouchPhase::Ended, {200, 300});
    world.Step();
    ButtonNamed("Left")->Click();
    EXPECT_TRUE(clicks.empty());
    ButtonNamed("Left")->SetInteractable(true);
    ButtonNamed("Left")->Click();
    // Exactly one entry also shows that the tap and the call ignored earlier were not kept and
    // delivered later.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

// A change is judged by the stored value after clamping and rounding, not by the value asked for:
// 2 is heard as 1, and 5 then clamps to 1 again and is silent.
TEST_F(ControlsTest, SliderListenersHearOnlyRealChanges) {
    BuildSlider(0, 1, false);
    Slider* slider = TheSlider();
    struct Case {
        const char* what;
        std::function<void()> act;
        float value;
        std::vector<float> heard;
    };
    // The cases form one sequence and depend on their order. After the quiet 0.2, shrinking the
    // maximum to 0.1 pulls the value down and is heard, growing it to 10 leaves 0.1, and whole
    // numbers turn that into 0. From there 0.4 rounds to 0 in silence and 2.6 is heard as 3. The
    // Int 7 written last equals the Float 7 before it, so a different value type alone is no
    // change.
    const std::vector<Case> cases = {
        {"set", [slider] { slider->SetValue(0.5f); }, 0.5f, {0.5f}},
        {"same again", [slider] { slider->SetValue(0.5f); }, 0.5f, {}},
        {"above the range", [slider] { slider->SetValue(2); }, 1, {1}},
        {"further above", [slider] { slider->SetValue(5); }, 1, {}},
        {"quietly", [slider] { slider->SetValueWithoutNotify(0.2f); }, 0.2f, {}},
        {"to the quiet value", [slider] { slider->SetValue(0.2f); }, 0.2f, {}},
        {"range shrinks below it", [slider] { slider->SetMaxValue(0.1f); }, 0.1f, {0.1f}},
        {"range grows", [slider] { slider->SetMaxValue(10); }, 0.1f, {}},
        {"whole numbers round", [slider] { slider->SetWholeNumbers(true); }, 0, {0}},
        {"rounds to the same", [slider] { slider->SetValue(0.4f); }, 0, {}},
        {"rounds up", [slider] { slider->SetValue(2.6f); }, 3, {3}},
        {"registry write",
         [] { eng::Registry::Instance().Set("Volume.value", eng::Value::Float(7)); },
         7,
         {7}},
        {"registry same value",
         [] { eng::Registry::Instance().Set("Volume.value", eng::Value::Int(7)); },
         7,
         {}},
    };
    for (const Case& c : cases) {
        // Clearing first means `heard` lists the effect of this one action.
        changes.clear();
        c.act();
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.what;
        EXPECT_EQ(changes, c.heard) << c.what;
    }
    eng::Value read;
    ASSERT_EQ(eng::Registry::Instance().Get("Volume.value", read), eng::Registry::Status::Ok);
    EXPECT_EQ(read.AsNumber(), 7.0);
}

// Ten steps over 400 pixels make 40 pixels per step. The handle's centre starts at 200 and is
// grabbed at 205, and that 5 pixel offset is kept: a finger at 285 puts the centre at 280, which
// is 80 / 400 * 10 = 2. Without the offset the press itself would move the handle.
TEST_F(ControlsTest, DraggingTheHandleMovesTheValueAlongTheTrack) {
    BuildSlider(0, 10, true);
    // The track spans window x 200 .. 600; the handle starts at the left end.
    struct Step {
        TouchPhase phase;
        float x;
        float value;
        std::vector<float> heard;
    };
    const std::vector<Step> steps = {
        {TouchPhase::Began, 205, 0, {}},      // on the handle, off its centre: no jump
        {TouchPhase::Moved, 206, 0, {}},      // less than a step
        {TouchPhase::Moved, 285, 2, {2}},     // 80 px of 400 after the grab offset
        {TouchPhase::Stationary, 285, 2, {}}, // holding still changes nothing
        {TouchPhase::Moved, 405, 5, {5}},     {TouchPhase::Moved, 900, 10, {10}}, // past the end: clamped
        {TouchPhase::Moved, 950, 10, {}},     {TouchPhase::Ended, 950, 10, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        changes.clear();
        // A finger held still sends nothing; the frame simply runs, and it must not report the
        // value again.
        if (steps[i].phase != TouchPhase::Stationary) {
            Touch(0, steps[i].phase, {steps[i].x, 300});
        }
        world.Step();
        EXPECT_FLOAT_EQ(TheSlider()->Value(), steps[i].value) << "step " << i;
        EXPECT_EQ(changes, steps[i].heard) << "step " << i;
    }
    // The handle sits at the value's place on the track.
    Vector2 handle;
    ASSERT_TRUE(eng::UiSystem::Instance().ElementCentre("Handle", handle));
    // The finger ended at 950, but the handle follows the clamped value of 10 and stops at the
    // track's end.
    EXPECT_NEAR(handle.x, 600, 1e-3f);
}

// The press is outside the handle, which covers 190 to 210, so there is no grab offset and the
// value is (500 - 200) / 400 = 0.75. The listener hears it once for press and release together.
TEST_F(ControlsTest, TappingTheTrackJumpsTheHandleThere) {
    BuildSlider(0, 1, false);
    Touch(0, TouchPhase::Began, {500, 300});
    Touch(0, TouchPhase::Ended, {500, 300});
    world.Step();
    EXPECT_NEAR(TheSlider()->Value(), 0.75f, 1e-5f);
    EXPECT_EQ(changes.size(), 1u);
}

} // namespace
