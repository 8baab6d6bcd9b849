/*
 * Runs short scenario scripts through ScenarioRunner and checks the exit code, the printed output
 * and the error text. The fixture registers a small component and a scene, and hands the runner
 * hooks for frames, scene loading and keys, so a script drives a real test world. Run feeds one
 * script to a new runner and keeps its output for the checks. Across the tests a code of 0 means
 * that the script passed, 1 that it was well formed but an expectation or action failed, and 2
 * that a line could not be understood.
 */
#include "engine/platform/ScenarioRunner.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>

using eng::ScenarioRunner;

namespace {

/// A component whose fields and shared flag the scenarios read and write.
class Counter : public eng::Component {
public:
    // Static, so it outlives the scene and the test, and the fixture does not set it back. A
    // script has to write a start value before it relies on the total.
    static inline int Total = 0;
    int frames = 0;
    float speed = 1.5f;
    void Update() override {
        ++frames;
        Total += 1;
    }
};

class Scenario : public testing::Test {
protected:
    void SetUp() override {
        eng::Registry::Instance().Shared("Counter.Total", Counter::Total);
        eng::Registry::Instance().Field("Counter", "frames", &Counter::frames);
        eng::Registry::Instance().Field("Counter", "speed", &Counter::speed);
        // The ticking object gives the scripts a frame count to read, and the inactive one lets
        // them tell "exists" from "active".
        eng::SceneManager::Register("Counting", [](eng::Scene& scene) {
            scene.CreateGameObject("Ticker")->AddComponent<Counter>();
            auto* hidden = scene.CreateGameObject("Hidden Thing");
            hidden->SetActive(false);
        });
        hooks.frame = [this](float dt) { world.GetEngine().Frame(dt); };
        hooks.load = [](const std::string& name) { return eng::SceneManager::LoadImmediately(name); };
        // Logs "+" for a press and "-" for a release. Returning false is how the hook reports a
        // key it does not know, which the runner turns into a malformed line.
        hooks.key = [this](const std::string& key, bool down) {
            keyLog += key + (down ? "+" : "-");
            return key != "NoSuchKey";
        };
    }

    // Both streams are emptied first, so the checks see the text of this script alone. The world
    // and keyLog are kept between calls within one test.
    int Run(const std::string& text) {
        ScenarioRunner runner(hooks);
        out.str({});
        err.str({});
        return runner.RunText(text, "test.scn", out, err);
    }

    test::TestWorld world;
    eng::ScenarioHooks hooks;
    std::ostringstream out;
    std::ostringstream err;
    std::string keyLog;
};

} // namespace

TEST_F(Scenario, StepsSetsPrintsAndChecks) {
    const int code = Run("seed 7\n"
                         "load Counting   # the scene's start-up runs\n"
                         "step 3\n"
                         "print Ticker:Counter.frames\n"
                         "expect Ticker:Counter.frames == 3\n"
                         "set Counter.Total 500\n"
                         "step 2 dt 0.02\n"
                         "expect Counter.Total == 502\n"
                         "expect Ticker:Counter.speed ~= 1.5004\n"
                         "set Ticker.position (1, 2, 3)\n"
                         "expect Ticker.position == (1, 2, 3)\n"
                         "expect Ticker.position ~= (1.3, 2, 3.4) within 0.51\n"
                         "expect Ticker:Counter.speed ~= 2 within 0.5\n"
                         "expect exists \"Hidden Thing\"\n"
                         "expect active \"Hidden Thing\" false\n"
                         "expect missing Nobody\n"
                         "set Time.timeScale 0\n"
                         "expect Time.timeScale < 0.5\n");
    EXPECT_EQ(code, 0) << err.str();
    // Only print writes to out; expectations that hold stay silent.
    EXPECT_EQ(out.str(), "Ticker:Counter.frames = 3\n");
}

TEST_F(Scenario, FailuresAndMalformedLinesNameTheLine) {
    struct Case {
        std::string text;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"load Counting\nstep 1\nexpect Ticker:Counter.frames == 5\n", 1,
         "test.scn:3: expected Ticker:Counter.frames == 5, actual 1"},
        {"load Counting\nexpect Ticker.position != (0, 0, 0)\n", 1,
         "test.scn:2: expected Ticker.position != (0, 0, 0)"},
        {"load Counting\nexpect missing Ticker\n", 1, "test.scn:2: expected missing Ticker, actual exists"},
        {"step ten\n", 2, "test.scn:1: malformed line: step takes a frame count"},
        {"load Counting\nprint Nobody:Counter.frames\n", 2, "test.scn:2: malformed line: unknown name"},
        {"load Counting\nexpect Counter.Nope == 1\n", 2,
         "test.scn:2: malformed line: unknown name Counter.Nope"},
        {"\n\nfly away\n", 2, "test.scn:3: malformed line: unknown command fly"},
        {"load \"Counting\n", 2, "test.scn:1: malformed line: unclosed double quote"},
        {"load Elsewhere\n", 2, "test.scn:1: malformed line: no scene named Elsewhere"},
        {"load Counting\nexpect Ticker:Counter.frames === 1\n", 2, "unknown operator ==="},
        {"load Counting\nset Counter.Total \"many\"\n", 2, "value of the wrong type for Counter.Total"},
        {"key tap NoSuchKey\n", 2, "unknown key NoSuchKey"},
        {"seed -4\n", 2, "seed takes one non-negative integer"},
        {"load Counting\nset Ticker.position (1, 2, 3)\nexpect Ticker.position ~= (1.3, 2, 3.4) within "
         "0.49\n",
         1, "test.scn:3: expected Ticker.position ~= (1.3, 2, 3.4) within 0.49, actual (1, 2, 3)"},
        {"load Counting\nexpect Ticker:Counter.speed ~= 1.4 within 0.09\n", 1, "within 0.09, actual 1.5"},
        {"load Counting\nexpect Ticker:Counter.speed == 1.5 within 1\n", 2, "within goes with ~= only"},
        {"load Counting\nexpect Ticker:Counter.speed ~= 1.5 within far\n", 2, "within takes a distance"},
        {"load Counting\nexpect Ticker.position ~= \"here\" within 1\n", 2, "cannot compare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Run(c.text), c.code);
        // A substring match, so some rows give the whole message with its place and others just
        // the part that matters.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// A field name in brackets picks the first object whose field is not zero: of the speeds 0, 0, 7,
// 9 that is the car with 7. An unknown field or object name gives 2, not a failed expectation.
TEST_F(Scenario, AnObjectIsPickedByAFieldOfItsComponent) {
    eng::SceneManager::Register("Lot", [](eng::Scene& scene) {
        for (float speed : {0.0f, 0.0f, 7.0f, 9.0f}) {
            scene.CreateGameObject("Car")->AddComponent<Counter>()->speed = speed;
        }
    });
    struct Case {
        const char* line;
        int code;
    };
    const Case cases[] = {
        {"expect Car[Counter.speed]:Counter.speed == 7", 0}, // the first that is not zero
        {"expect Car[Counter.speed].position == (0, 0, 0)", 0},
        {"print Car[Counter.colour].position", 2},
        {"print Nobody[Counter.speed].position", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("load Lot\n") + c.line + "\n"), c.code) << c.line << "\n" << err.str();
    }
}

// Numbers in brackets count active objects from 0 in creation order, and [*] takes them all. The
// heights 2, -1 and 5 give a minimum of -1, a maximum of 5 and a sum of 6. Over no objects the sum
// is 0, but the minimum has no value, so comparing it is an error.
TEST_F(Scenario, ObjectsOfOneNameAreCountedPickedAndCompared) {
    eng::SceneManager::Register("Crowd", [](eng::Scene& scene) {
        const float heights[] = {2.0f, -1.0f, 5.0f};
        for (float y : heights) {
            scene.CreateGameObject("Walker")->GetTransform().SetPosition({1, y, 3});
        }
        // Left out of both counting and indexing, which is why count:Walker is 3 and Walker[3] is
        // unknown.
        scene.CreateGameObject("Walker")->SetActive(false);
        scene.CreateGameObject("Ticker")->AddComponent<Counter>();
        // The first Ticker keeps the default speed of 1.5, so only index 1 equals 4 and the same
        // check on index 0 fails.
        scene.CreateGameObject("Ticker")->AddComponent<Counter>()->speed = 4.0f;
    });
    struct Case {
        const char* line;
        int code;
    };
    const Case cases[] = {
        {"expect count:Walker == 3", 0}, // the inactive one is not counted
        {"expect count:Nobody == 0", 0},
        {"expect Walker[1].position == (1, -1, 3)", 0},
        {"expect Walker[2].position.y == 5", 0},
        {"expect Walker.position.z == 3", 0},
        {"expect min:Walker[*].position.y == -1", 0},
        {"expect max:Walker[*].position.y == 5", 0},
        {"expect max:Ticker[*]:Counter.speed == 4", 0},
        {"expect sum:Walker[*].position.y == 6", 0},
        {"expect sum:Nobody[*].position.y == 0", 0},
        {"expect Ticker[1]:Counter.speed == 4", 0},
        {"expect Ticker[0]:Counter.speed == 4", 1},
        {"expect min:Walker[*].position.y > 0", 1},
        {"print Walker[3].position", 2},            // no fourth active walker
        {"expect min:Nobody[*].position.y > 0", 2}, // "none" compares with no number
        {"set count:Walker 5", 2},
        {"print Walker.position.w", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("load Crowd\n") + c.line + "\n"), c.code) << c.line << "\n" << err.str();
    }
}

TEST_F(Scenario, TappedKeyIsReleasedAfterOneFrame) {
    EXPECT_EQ(Run("load Counting\nkey tap G\nstep 3\nkey down Q\nkey up Q\n"), 0) << err.str();
    // The script has no "key up G", so the G- comes from the tap itself, once, and before the Q
    // lines that follow the steps.
    EXPECT_EQ(keyLog, "G+G-Q+Q-");
}

// The fixture sets no hooks for UI or screenshots, so well-formed lines that need them end with 1.
// The touch lines give 2: the first lacks its coordinates, and the second is refused although all
// its numbers are there.
TEST_F(Scenario, ScreenLinesNeedTheirSubsystems) {
    EXPECT_EQ(Run("load Counting\nclick PauseButton\n"), 1);
    EXPECT_NE(err.str().find("this run has no UI"), std::string::npos) << err.str();
    EXPECT_EQ(Run("screenshot shot.png\n"), 1);
    EXPECT_EQ(Run("touch down 0 at\n"), 2);
    EXPECT_EQ(Run("touch down 12 5 5\n"), 2);
}
