// The player's bindings: the sticks' dead zone, the developer keys' precedence, and what the store keeps.
#include "game/ControlBindings.h"

#include "engine/input/Input.h"
#include "engine/platform/Store.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using eng::Input;
using eng::KeyCode;
using game::ControlAction;
using game::ControlBindings;

// Each test gets its own empty store file and a cleared input state, then drives the player's
// bindings through their public calls. Values set on one bindings object go to the shared store,
// and a second object that loads afterwards shows what was really kept. Load comes first in each
// test, before any binding is read or changed. Input and store are process-wide, so the fixture
// resets input before and after a test and closes the store before deleting its files.
class ControlBindingsTest : public ::testing::Test {
protected:
    ControlBindingsTest() {
        char pattern[] = "/tmp/bindings-store-XXXXXX";
        // mkstemp creates the file and returns an open descriptor. Only the name is wanted here,
        // because the store opens the path itself.
        close(mkstemp(pattern));
        mPath = pattern;
        eng::Store::Instance().Open(mPath);
        Input::Reset();
    }
    ~ControlBindingsTest() override {
        Input::Reset();
        Input::SetDeveloperKeys(true);
        eng::Store::Instance().Close();
        // The suffixes are those of SQLite's side files. One that was never made is no error,
        // since remove just returns false for a missing file.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(mPath + suffix);
        }
    }
    std::string mPath;
    test::TestWorld world;
};

TEST_F(ControlBindingsTest, TheDeadZoneIsRoundAndTheStickRisesFromItsEdge) {
    ControlBindings bindings;
    bindings.Load();
    struct Case {
        float x, y, outX, outY;
    };
    // The expected values follow from a dead zone of 0.2 measured on the stick's length. For 0.3
    // the result is (0.3 - 0.2) / (1 - 0.2) = 0.125. The pair 0.1, 0.1 has length 0.141 and so
    // gives zero, and 1, 1 is cut back to length 1.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},   {0.1f, 0.1f, 0.0f, 0.0f},       {0.2f, 0.0f, 0.0f, 0.0f},
        {0.3f, 0.0f, 0.125f, 0.0f}, {0.0f, -0.6f, 0.0f, -0.5f},     {1.0f, 0.0f, 1.0f, 0.0f},
        {0.6f, 0.8f, 0.6f, 0.8f},   {1.0f, 1.0f, 0.7071f, 0.7071f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const eng::Vector2 out = bindings.Stick(c.x, c.y);
        EXPECT_NEAR(out.x, c.outX, 1e-3f);
        EXPECT_NEAR(out.y, c.outY, 1e-3f);
    }
    bindings.SetDeadZone(0.5f);
    EXPECT_EQ(bindings.Stick(0.45f, 0.0f).x, 0.0f);
    // With the zone at 0.5 the same rule gives (0.75 - 0.5) / (1 - 0.5) = 0.5.
    EXPECT_NEAR(bindings.Stick(0.75f, 0.0f).x, 0.5f, 1e-3f);
}

TEST_F(ControlBindingsTest, ADeveloperLetterWaitsWhileTheShortcutsAreOn) {
    ControlBindings bindings;
    bindings.Load();
    Input::InjectKey(KeyCode::E, true);
    Input::InjectKey(KeyCode::Return, true);
    world.Step();
    Input::SetDeveloperKeys(true);
    // E is both the weapon key and a developer letter, so it is held back while the shortcuts are
    // on. Return is no such letter and passes.
    EXPECT_FALSE(bindings.Pressed(ControlAction::Weapon));
    EXPECT_TRUE(bindings.Pressed(ControlAction::Enter));
    Input::SetDeveloperKeys(false);
    EXPECT_TRUE(bindings.Pressed(ControlAction::Weapon));
    EXPECT_TRUE(bindings.Held(ControlAction::Weapon));
}

TEST_F(ControlBindingsTest, ARebindingIsStoredAtOnceAndAResetPutsTheDefaultsBack) {
    ControlBindings bindings;
    bindings.Load();
    EXPECT_EQ(bindings.Key(ControlAction::Jump), KeyCode::Space);
    bindings.BindKey(ControlAction::Jump, KeyCode::K);
    bindings.BindPad(ControlAction::Crouch, eng::PadButton::Y);
    // The last key and the last button of their lists are kept like any other.
    bindings.BindKey(ControlAction::Reload, KeyCode::KeypadMinus);
    bindings.BindPad(ControlAction::Reload, eng::PadButton::DpRight);
    bindings.SetLookSpeed(2.5f);

    // A second object has nothing but the store to read from, and no save was called in between.
    ControlBindings next;
    next.Load();
    EXPECT_EQ(next.Key(ControlAction::Jump), KeyCode::K);
    EXPECT_EQ(next.Pad(ControlAction::Crouch), eng::PadButton::Y);
    EXPECT_EQ(next.Key(ControlAction::Reload), KeyCode::KeypadMinus);
    EXPECT_EQ(next.Pad(ControlAction::Reload), eng::PadButton::DpRight);
    EXPECT_FLOAT_EQ(next.LookSpeed(), 2.5f);
    EXPECT_EQ(next.KeyLabel(ControlAction::Jump), "K");
    EXPECT_EQ(next.PadLabel(ControlAction::Crouch), "Y");
    // The other actions keep their defaults, and the game's own keys are not touched.
    EXPECT_EQ(next.Key(ControlAction::Crouch), KeyCode::C);
    EXPECT_FALSE(eng::Store::Instance().HasKey("TotalCoins"));

    next.ResetToDefaults();
    // A third object shows that the reset reached the store and not just the object it was called
    // on.
    ControlBindings after;
    after.Load();
    EXPECT_EQ(after.Key(ControlAction::Jump), KeyCode::Space);
    EXPECT_EQ(after.Pad(ControlAction::Crouch), eng::PadButton::B);
    EXPECT_FLOAT_EQ(after.LookSpeed(), ControlBindings::cDefaultLookSpeed);
    EXPECT_FLOAT_EQ(after.DeadZone(), ControlBindings::cDefaultDeadZone);
}

} // namespace
