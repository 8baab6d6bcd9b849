// Pointer routing: enter / exit / down / up / click per finger, drag data, what is on top.
#include "engine/ui/EventSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

#include <string>
#include <vector>

using eng::GameObject;
using eng::PointerEventData;
using eng::Scene;
using eng::TouchPhase;
using eng::Vector2;
using Strings = std::vector<std::string>;

namespace {

// Screen 800 x 600 with a canvas of the same reference size: one unit is one pixel.
constexpr Vector2 cCentreA{200, 300};
// The targets are built 200 units either side of the middle column, 400. Row 300 is the middle of
// the screen whether y is counted from the top or the bottom.
constexpr Vector2 cCentreB{600, 300};
// Between the targets in x and clear of their rows, 250 to 350, so it hits neither.
constexpr Vector2 cEmpty{400, 100};

// Tests share two logging targets, A and B, and compare the log with the expected order of events.
// An entry reads as target name, event, finger number. Touches wait until world.Step(), and
// TakeLog hands over what was logged since the last call, so the spacing of steps and TakeLog
// calls decides which events are compared together.
class EventSystemTest : public uitest::UiTest {
protected:
    void BuildTwoTargets() {
        eng::Input::SetScreenSize(800, 600);
        world.Build([](Scene& scene) {
            GameObject* canvas = MakeCanvas(scene);
            MakeTarget(scene, "A", canvas, {0.5f, 0.5f}, {-200, 0}, {100, 100});
            MakeTarget(scene, "B", canvas, {0.5f, 0.5f}, {200, 0}, {100, 100});
        });
        world.Step();
    }
};

// The script is one continuous story, and each entry depends on where earlier ones left the
// fingers. While finger 1 holds B, finger 0 can enter it too, and the two are logged separately.
// On a lift the order is up, click, exit, and the release goes to the element that was pressed,
// even when the finger is now over another.
TEST_F(EventSystemTest, FingersEnterLeavePressAndLiftIndependently) {
    BuildTwoTargets();
    struct Action {
        int finger;
        TouchPhase phase;
        Vector2 pixel;
        Strings expected;
    };
    const std::vector<Action> script = {
        {0, TouchPhase::Began, cCentreA, {"A enter 0", "A down 0"}},
        {1, TouchPhase::Began, cCentreB, {"B enter 1", "B down 1"}},
        {0, TouchPhase::Moved, cCentreA + Vector2(10, 0), {}},
        {0, TouchPhase::Moved, cCentreB, {"A exit 0", "B enter 0"}},
        {1, TouchPhase::Ended, cCentreB, {"B up 1", "B click 1", "B exit 1"}},
        // Finger 0 went down on A: A hears the release, nobody clicks, and lifting leaves B.
        {0, TouchPhase::Ended, cCentreB, {"A up 0", "B exit 0"}},
        {2, TouchPhase::Began, cEmpty, {}},
        {2, TouchPhase::Moved, cCentreA, {"A enter 2"}},
        {2, TouchPhase::Moved, cEmpty, {"A exit 2"}},
        {2, TouchPhase::Ended, cEmpty, {}},
    };
    for (size_t i = 0; i < script.size(); ++i) {
        Touch(script[i].finger, script[i].phase, script[i].pixel);
        world.Step();
        EXPECT_EQ(TakeLog(), script[i].expected) << "step " << i;
    }
}

// All four touches are handled in one step, so they must be replayed one by one. Using only the
// final position would lose finger 0's visit to A, and grouping by finger would put finger 1's
// press after finger 0's release.
TEST_F(EventSystemTest, EventsOfOneFrameArriveInTheOrderTheyHappened) {
    BuildTwoTargets();
    Touch(0, TouchPhase::Began, cCentreA);
    Touch(0, TouchPhase::Moved, cCentreB);
    Touch(1, TouchPhase::Began, cCentreA);
    Touch(0, TouchPhase::Ended, cCentreB);
    world.Step();
    EXPECT_EQ(TakeLog(), (Strings{"A enter 0", "A down 0", "A exit 0", "B enter 0", "A enter 1", "A down 1",
                                  "A up 0", "B exit 0"}));
}

// Only the first and last points matter: leaving A and coming back still clicks, while arriving
// from elsewhere does not. The wandering path goes through (240, 340) and (160, 300), both inside
// A, which spans 150 to 250 by 250 to 350.
TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    BuildTwoTargets();
    struct Case {
        const char* name;
        std::vector<Vector2> path;
        bool clicksA;
    };
    const std::vector<Case> cases = {
        {"tap", {cCentreA}, true},
        {"wander inside", {cCentreA, cCentreA + Vector2(40, 40), cCentreA - Vector2(40, 0)}, true},
        {"slide off", {cCentreA, cCentreB}, false},
        {"off and back", {cCentreA, cCentreB, cCentreA}, true},
        {"slide on", {cEmpty, cCentreA}, false},
        {"slide off to nothing", {cCentreA, cEmpty}, false},
    };
    for (const Case& c : cases) {
        // The first point is the press, later ones are moves, and the last is also where the
        // finger lifts. A path of one point is a plain tap.
        Touch(3, TouchPhase::Began, c.path.front());
        world.Step();
        for (size_t i = 1; i < c.path.size(); ++i) {
            Touch(3, TouchPhase::Moved, c.path[i]);
            world.Step();
        }
        Touch(3, TouchPhase::Ended, c.path.back());
        world.Step();
        // Taken once per case, so both counts look at the same events and the next case starts
        // with an empty log.
        const Strings log = TakeLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "A click 3"), c.clicksA ? 1 : 0) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "B click 3"), 0) << c.name;
    }
}

TEST_F(EventSystemTest, PointerDataFollowsTheFingerEveryFrameAndDragsAfterTenPixels) {
    BuildTwoTargets();
    // The reference is taken before finger 4 has touched anything and is read through the whole
    // test, so the data must stay at one address; this is checked again after the moves.
    PointerEventData& data = eng::UiSystem::Instance().Events().Pointer(4);
    Touch(4, TouchPhase::Began, cCentreA);
    world.Step();
    // Screen positions have y up: window row 300 of 600 is screen y 300.
    EXPECT_TRUE(data.pressed);
    EXPECT_EQ(data.pressPosition, Vector2(200, 300));
    EXPECT_EQ(data.delta, Vector2::Zero());
    EXPECT_FALSE(data.dragging);

    struct Move {
        Vector2 to;
        Vector2 delta;
        bool dragging;
    };
    // Moves are given in window pixels, deltas with y up, so going from row 300 to 292.1 is +7.9.
    // Dragging starts once the straight distance from the press reaches 10, not the length of the
    // path, and 10 itself counts: (6, 8) is exactly 10. It then stays on until the finger lifts,
    // even back within 1 pixel of the press.
    const std::vector<Move> moves = {
        {{206, 300}, {6, 0}, false},     {{206, 292.1f}, {0, 7.9f}, false}, // 9.92 px from the press
        {{206, 292}, {0, 0.1f}, true},                                      // 10 px: (6, 8) from the press
        {{200, 299}, {-6, -7}, true},    // back near the press: still dragging
        {{600, 300}, {400, -1}, true},   // over another element: the data keeps following
        {{900, 700}, {300, -400}, true}, // and off the screen
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        Touch(4, TouchPhase::Moved, moves[i].to);
        world.Step();
        // The flip is not clamped: row 700 on a 600 pixel screen gives y -100.
        EXPECT_EQ(data.position, Vector2(moves[i].to.x, 600 - moves[i].to.y)) << "move " << i;
        EXPECT_EQ(data.delta, moves[i].delta) << "move " << i;
        EXPECT_EQ(data.dragging, moves[i].dragging) << "move " << i;
    }
    // No touch is queued here, so the delta must fall back to zero and not repeat the last
    // movement.
    world.Step();
    EXPECT_EQ(data.delta, Vector2::Zero()) << "a frame without movement";
    EXPECT_EQ(&data, &eng::UiSystem::Instance().Events().Pointer(4));

    Touch(4, TouchPhase::Ended, {900, 700});
    world.Step();
    EXPECT_FALSE(data.pressed);
    EXPECT_FALSE(data.dragging);
}

// Both positions are measured from the same start, so the steps are 3 and then 4, and the frame's
// delta is 7. Keeping only the last step would give 4.
TEST_F(EventSystemTest, SeveralMovesInOneFrameAddUpToOneDelta) {
    BuildTwoTargets();
    Touch(0, TouchPhase::Began, cCentreA);
    world.Step();
    Touch(0, TouchPhase::Moved, cCentreA + Vector2(3, 0));
    Touch(0, TouchPhase::Moved, cCentreA + Vector2(7, 0));
    world.Step();
    EXPECT_EQ(eng::UiSystem::Instance().Events().Pointer(0).delta, Vector2(7, 0));
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePointer) {
    eng::Input::SetScreenSize(800, 600);
    world.Build([](Scene& scene) {
        // Drawn in this order: Back, Front (child of Back), Glass (no raycast target), then a second
        // canvas that scene order puts first but whose higher sort order draws it over everything.
        GameObject* top = MakeCanvas(scene, {800, 600}, 0.0f, "TopCanvas");
        // The other canvas keeps its default order, so this value alone lifts Overlay above Under,
        // which sits at the same place.
        top->GetComponent<eng::Canvas>()->SetSortOrder(1);
        MakeTarget(scene, "Overlay", top, {0.5f, 0.5f}, {300, 0}, {100, 100});
        GameObject* canvas = MakeCanvas(scene);
        // Covers x 50 to 750 and rows 200 to 400, so it lies behind all four probed points and
        // would take a press that nothing above it catches.
        GameObject* back = MakeTarget(scene, "Back", canvas, {0.5f, 0.5f}, {0, 0}, {700, 200});
        MakeTarget(scene, "Front", back, {0.5f, 0.5f}, {-200, 0}, {100, 100});
        GameObject* glass = MakeTarget(scene, "Glass", canvas, {0.5f, 0.5f}, {200, 0}, {100, 100});
        glass->GetComponent<eng::RawImage>()->SetRaycastTarget(false);
        MakeTarget(scene, "Under", canvas, {0.5f, 0.5f}, {300, 0}, {100, 100});
    });
    struct Case {
        Vector2 pixel;
        std::string first;
    };
    const std::vector<Case> cases = {
        {{200, 300}, "Front"},   // the child over its parent
        {{400, 300}, "Back"},    // the parent where no child covers it
        {{600, 300}, "Back"},    // through the glass, which does not catch pointers
        {{700, 300}, "Overlay"}, // the higher canvas over the later element
    };
    for (const Case& c : cases) {
        Touch(0, TouchPhase::Began, c.pixel);
        world.Step();
        Touch(0, TouchPhase::Ended, c.pixel);
        world.Step();
        const Strings log = TakeLog();
        EXPECT_NE(std::find(log.begin(), log.end(), c.first + " down 0"), log.end()) << c.first;
        // Exactly one target may hear the press; it must not also reach the parent or whatever
        // lies underneath. Other events are in the log too, hence the filter on " down ".
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& s) { return s.find(" down ") != std::string::npos; }),
                  1)
            << c.first;
    }
}

// The label covers the middle of the button and is given no special raycast setting, so the tap at
// (400, 300) lands where its text is drawn and must still click the button once.
TEST_F(EventSystemTest, ALabelOverAButtonPassesThePressToTheButton) {
    eng::Input::SetScreenSize(800, 600);
    int clicks = 0;
    world.Build([&clicks](Scene& scene) {
        GameObject* canvas = MakeCanvas(scene);
        GameObject* button = MakeRect(scene, "Play", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80});
        button->AddComponent<eng::RawImage>();
        button->AddComponent<eng::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
        GameObject* label = MakeRect(scene, "Label", button, {0.5f, 0.5f}, {0, 0}, {180, 60});
        label->AddComponent<eng::Text>()->SetText("Play");
    });
    Touch(0, TouchPhase::Began, {400, 300});
    Touch(0, TouchPhase::Ended, {400, 300});
    world.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHiddenElementNoLongerCatchesPointers) {
    BuildTwoTargets();
    world.GetScene().Find("A")->SetActive(false);
    Touch(0, TouchPhase::Began, cCentreA);
    world.Step();
    EXPECT_TRUE(TakeLog().empty());
    // Looked up with the variant that includes inactive objects, because A is switched off at this
    // point.
    world.GetScene().FindIncludingInactive("A")->SetActive(true);
    // No touch is queued, so what lies under a resting finger must be worked out again in this
    // frame. A hears only the enter: the press happened while it was hidden.
    world.Step();
    // A finger held still sees the element appear under it.
    EXPECT_EQ(TakeLog(), (Strings{"A enter 0"}));
}

} // namespace
