// The mission chain: start-up, starting, messages, failure, completion and the minimap guidance.
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "missions/ObjectPickup.h"
#include "tests/missions/MissionTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Store;

// Tests drive the chain by hand: Build makes a scene and runs one frame, a trigger call or key
// press asks for something, and a further step lets the missions react. Progress lives partly in
// static members and partly in the store, both of which outlast a single Build within a test.
class CompleteMissionsTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// Builds the scene and runs its start-up frame.
    void Build(std::vector<int> kinds, bool arrow = true) {
        world.Build([&](eng::Scene& scene) { s = test::BuildMissionScene(scene, kinds, arrow); });
        world.Step();
    }
    // Calls the trigger handler directly, so nothing has to move into the marker and physics plays
    // no part.
    void EnterMarker(eng::Collider& collider) { s.missions->OnTriggerEnter(collider); }
    void StartMission() {
        EnterMarker(s.PlayerCollider());
        world.Step();
    }
    // Takes two frames, one with the key down and one with it up, so that a second tap counts as a
    // new press.
    void TapY() {
        eng::Input::InjectKey(eng::KeyCode::Y, true);
        world.Step();
        eng::Input::InjectKey(eng::KeyCode::Y, false);
        world.Step();
    }

    // Declared before the world, so it is constructed first and destroyed after it, and the store
    // stays in place for the scene's whole life.
    test::FreshStore store;
    test::TestWorld world;
    // Replaced by every Build, so pointers taken from it earlier belong to the previous scene.
    test::MissionScene s;
};

TEST_F(CompleteMissionsTest, FreshStoreShowsTheFirstHintOnceAndStoresTheFirstKind) {
    Build({1, 2});
    EXPECT_TRUE(s.MessageShown());
    EXPECT_EQ(s.Message(), "Enter the red marker to start completing missions");
    EXPECT_EQ(Store::Instance().GetInt("ShownMissionsTextInt"), 1);
    // Kept in the store as a float despite its name; it holds the kind, here the first entry of
    // the list.
    EXPECT_EQ(Store::Instance().GetFloat("CurrentMissionInt"), 1.0f);
    EXPECT_EQ(CompleteMissions::CurrentMissionInt, 1.0f);
    eng::Value total;
    ASSERT_EQ(eng::Registry::Instance().Get("MissionPoint:CompleteMissions.TotalMissions", total),
              eng::Registry::Status::Ok);
    EXPECT_EQ(total.AsNumber(), 2.0);
    world.StepSeconds(3.1f);
    EXPECT_FALSE(s.MessageShown());

    // Clears the flag in memory, so only the stored value of 1 can keep the hint from showing
    // again.
    CompleteMissions::ShownMissionsText = false;
    Build({1, 2});
    EXPECT_FALSE(s.MessageShown());
}

TEST_F(CompleteMissionsTest, StartingShowsTheNumberedTextAndTheKindsTimeLimit) {
    struct Case {
        int kind;
        int index;
        const char* text;
        float limit;
        bool arrow;
    };
    for (const Case c :
         {Case{3, 2, "Mission 3: Buy a car from the garage.", 300, true},
          Case{1, 0, "Mission 1: Get the car and\ndrive it to its destination.", 300, true},
          Case{8, 1, "Mission 2: Get the helicopter and pick up the packages from the buildings.", 400, true},
          Case{5, 0, "Mission 1: Get a car and complete a stunt.", 300, false}}) {
        SCOPED_TRACE(c.kind);
        // The stored index counts from zero while the text counts from one, so index 2 reads
        // "Mission 3".
        Store::Instance().SetInt("CurrentMission", c.index);
        // The same kind fills all three places, so whichever index a case uses, it starts the kind
        // under test.
        Build({c.kind, c.kind, c.kind});
        StartMission();
        EXPECT_TRUE(CompleteMissions::MissionsCompleting);
        EXPECT_EQ(CompleteMissions::CurrentMissionInt, static_cast<float>(c.kind));
        EXPECT_EQ(s.Message(), c.text);
        // The starting frame already counts against the limit: 300 - 1/60 is about 299.983.
        EXPECT_NEAR(CompleteMissions::MissionTime, c.limit - 1.0f / 60.0f, 1e-3f);
        EXPECT_EQ(s.missions->Arrow->ActiveSelf(), c.arrow);
        EXPECT_TRUE(s.missions->TimeLeftText->Enabled());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(s.missions->TimeLeftText->GetText().rfind("Time: ", 0), 0u);
        EXPECT_EQ(s.missions->Buildings->ActiveSelf(), false);
        EXPECT_TRUE(s.MarkerRenderer()->Enabled());
        world.StepSeconds(1.1f);
        EXPECT_FALSE(s.MarkerRenderer()->Enabled());
        EXPECT_FALSE(s.MarkerCollider()->Enabled());
    }
}

TEST_F(CompleteMissionsTest, ACarTouchingTheMarkerShowsItsTextAndStartsNothing) {
    Build({1});
    s.missions->TextCountdown = 1.0f;
    EnterMarker(s.CarCollider());
    // The touch takes the countdown from 1 to 4, yet the checks below see the text vanish about
    // three seconds after it, while the countdown would still be near 1.
    EXPECT_EQ(s.missions->TextCountdown, 4.0f);
    world.Step();
    EXPECT_FALSE(CompleteMissions::MissionsCompleting);
    EXPECT_TRUE(s.missions->CarMissionsText->Enabled());
    world.StepSeconds(2.9f);
    EXPECT_TRUE(s.missions->CarMissionsText->Enabled());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(s.missions->CarMissionsText->Enabled());
}

TEST_F(CompleteMissionsTest, RunningOutOfTimeFailsAndOffersTheSameMissionAgain) {
    Build({7, 9});
    StartMission();
    ObjectPickup::PickedUpBox = true;
    world.StepSeconds(2);
    // Less than one frame of 1/60 s, about 0.0167, so the next step uses up the time.
    CompleteMissions::MissionTime = 0.01f;
    world.Step();
    EXPECT_FALSE(CompleteMissions::MissionsCompleting);
    EXPECT_EQ(s.Message(), "Didn't complete mission.");
    // The index has not advanced, so the next visit to the marker offers the same mission.
    EXPECT_EQ(CompleteMissions::CurrentMission, 0);
    EXPECT_FALSE(ObjectPickup::PickedUpBox);
    EXPECT_TRUE(s.MarkerRenderer()->Enabled());
    EXPECT_TRUE(s.MarkerCollider()->Enabled());
    EXPECT_FALSE(s.missions->TimeLeftText->Enabled());
    world.StepSeconds(3.1f);
    EXPECT_FALSE(s.MessageShown());

    StartMission();
    EXPECT_EQ(CompleteMissions::CurrentMissionInt, 7.0f);
    // The retry starts with a full limit and not with what was left of the failed attempt.
    EXPECT_GT(CompleteMissions::MissionTime, 299.0f);
}

TEST_F(CompleteMissionsTest, AFinishPointCompletionPaysOnceAndAdvances) {
    Build({7, 9});
    StartMission();
    GUIControls::TotalCoins = 100;
    // These two flags and the active finish point stand for a player who has arrived, without
    // playing the mission through.
    ObjectPickup::EnteredFinish = true;
    ObjectPickup::CanStartCompletionCountdown = true;
    s.missions->FinishPoint->GetGameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(GUIControls::TotalCoins, 5100);
    EXPECT_EQ(CompleteMissions::CurrentMission, 1);
    EXPECT_EQ(s.Message(), "Mission Completed! +$5000");
    EXPECT_FALSE(ObjectPickup::EnteredFinish);
    EXPECT_FALSE(s.missions->FinishPoint->GetGameObject().ActiveSelf());
    EXPECT_FALSE(eng::GameObject::Find("Mission 7"));
    world.StepSeconds(3);
    // Three more seconds must add nothing to 100 + 5000, so the reward is not paid again while the
    // message is still up.
    EXPECT_EQ(GUIControls::TotalCoins, 5100);
    EXPECT_FALSE(ObjectPickup::CanStartCompletionCountdown);
    EXPECT_FALSE(s.MessageShown());
}

TEST_F(CompleteMissionsTest, TheYKeyPaysAndAdvancesAndTheLastMissionHidesTheMarker) {
    Build({4, 5});
    GUIControls::TotalCoins = 0;
    // No mission has been started, so the key alone completes the current one.
    TapY();
    EXPECT_EQ(GUIControls::TotalCoins, 5000);
    EXPECT_EQ(CompleteMissions::CurrentMission, 1);
    EXPECT_TRUE(s.MarkerRenderer()->Enabled());
    TapY();
    // With two missions in the list, index 2 is one past the end and means that the chain is
    // finished.
    EXPECT_EQ(CompleteMissions::CurrentMission, 2);
    EXPECT_FALSE(s.MarkerRenderer()->Enabled());
    EXPECT_FALSE(s.MarkerCollider()->Enabled());

    StartMission();
    EXPECT_FALSE(CompleteMissions::MissionsCompleting);

    // Checks the finished state from the store as well: a new scene must come up with its marker,
    // arrow and map icon hidden.
    Store::Instance().SetInt("CurrentMission", 2);
    Build({4, 5});
    EXPECT_FALSE(s.marker->ActiveSelf());
    EXPECT_FALSE(s.missions->Arrow->ActiveSelf());
    EXPECT_FALSE(s.mapIcon->GetComponent<eng::MeshRenderer>()->Enabled());
}

TEST_F(CompleteMissionsTest, TheMinimapFollowsAGoalChangeWithinHalfASecond) {
    Build({2}, false);
    EXPECT_EQ(s.map->Transforms[0].Get(), s.missions->MissionPoint.Get());
    EXPECT_FALSE(s.missions->Arrow->ActiveSelf());
    EnterMarker(s.PlayerCollider());
    // The goal has changed from the marker to the house, and the map is allowed half a second to
    // pick it up.
    world.StepSeconds(0.5f);
    EXPECT_EQ(s.map->Transforms[0].Get(), s.missions->House.Get());
}

TEST_F(CompleteMissionsTest, StartUpHidesTheNamedMissionObjectsAndTheBuggyBeforeKindNine) {
    // 8 and 9 sit on either side of the limit: the buggy stays hidden at 8 and appears at 9.
    for (const float kind : {0.0f, 8.0f, 9.0f}) {
        SCOPED_TRACE(kind);
        // Set before Build, because the start-up frame decides from this value whether the buggy
        // is shown.
        CompleteMissions::CurrentMissionInt = kind;
        Build({1});
        EXPECT_EQ(s.missions->Buggy->GetGameObject().ActiveSelf(), kind > 8.0f);
        for (const auto* object :
             {&s.missions->Mission1Car, &s.missions->Mission6Pointred, &s.missions->Mission7Box}) {
            // Stops the test before a null reference is followed, and shows that each named object
            // was found.
            ASSERT_NE(*object, nullptr);
            EXPECT_FALSE((*object)->GetGameObject().ActiveSelf());
        }
        EXPECT_FALSE(s.missions->Mission10->ActiveSelf());
    }
}

} // namespace
} // namespace game
