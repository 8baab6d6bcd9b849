// The ten mission kinds: what each starts, where it guides and what completes it.
#include "economy/GunStoreScript.h"
#include "economy/SaveGameScript.h"
#include "engine/anim/Animation.h"
#include "game/CarEnterExit.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "missions/ObjectPickup.h"
#include "tests/missions/MissionTestScene.h"
#include "tests/support/TestWorld.h"
#include "traffic/CarSpawnScript.h"
#include "traffic/SeekSteer.h"
#include "vehicles/StuntScript.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using eng::Store;

// Drives mission kinds from outside: a test starts a scene with the kinds it needs, sets the
// static flags that stand for what the player did, steps the world, then reads back the message,
// the coins, the mission index and the minimap goal. Start builds the scene and enters the mission
// trigger, Fail runs the clock out, and Enter begins the mission again for a retry. Because the
// flags are static, they belong to no scene; a test that starts several scenes puts back those it
// relies on.
class MissionKindsTest : public ::testing::Test {
protected:
    void SetUp() override { GameValues::RegisterAll(); }

    /// A scene playing `kinds`, guided by the minimap, with its first mission started.
    void Start(std::vector<int> kinds, const std::function<void(eng::Scene&)>& extra = {}) {
        // The extra callback runs after the mission scene is built but before the first step, so
        // the stored values and nodes it adds are in place when the missions first update.
        world.Build([&](eng::Scene& scene) {
            s = test::BuildMissionScene(scene, kinds, false);
            if (extra) {
                extra(scene);
            }
        });
        world.Step();
        Enter();
    }
    // Calls the trigger handler directly with the player's collider instead of moving the player
    // there, then steps so that the mission's update can react. Retries after Fail use it as well.
    void Enter() {
        s.missions->OnTriggerEnter(s.PlayerCollider());
        world.Step();
    }
    /// The minimap's goal after it has had time to retarget.
    eng::Transform* Goal() {
        // Reading the goal is not passive: the world runs for 0.6 s first. Flags set just before
        // the call take effect during it, so no separate step is needed.
        world.StepSeconds(0.6f);
        return s.map->Transforms[0].Get();
    }
    // The assertion is fatal only for this helper: if it fails, Fail returns but the calling test
    // carries on.
    void Fail() {
        CompleteMissions::MissionTime = 0.0f;
        world.Step();
        ASSERT_FALSE(CompleteMissions::MissionsCompleting);
    }

    // The order of these fields matters: the store is constructed before the world and destroyed
    // after it, and the scene handles in s go before the world they point into.
    test::FreshStore store;
    test::TestWorld world;
    test::MissionScene s;
};

TEST_F(MissionKindsTest, DeliveryShowsTheDriveMessageOnlyOncePerScene) {
    Start({1});
    CompleteMissions& m = *s.missions;
    EXPECT_TRUE(m.Mission1Car->GetGameObject().ActiveSelf());
    EXPECT_EQ(Goal(), m.Mission1Car.Get());
    EXPECT_FALSE(m.FinishPoint->GetGameObject().ActiveSelf());

    GUIControls::DrivingMission1Car = true;
    world.Step();
    EXPECT_EQ(s.Message(), "Now drive the car to its destination");
    EXPECT_TRUE(m.FinishPoint->GetGameObject().ActiveSelf());
    EXPECT_EQ(Goal(), m.FinishPoint.Get());

    Fail();
    // The player has to leave the car before the retry, so that setting the flag again counts as a
    // new entry, the moment at which the message appeared the first time.
    GUIControls::DrivingMission1Car = false;
    world.StepSeconds(3.5f);
    Enter();
    GUIControls::DrivingMission1Car = true;
    world.Step();
    EXPECT_NE(s.Message(), "Now drive the car to its destination");
}

TEST_F(MissionKindsTest, SavingInTheBuildingStopsTheClockStoresProgressAndPays) {
    // The index counts from 0, so a stored 1 picks the second entry, kind 2. Saving moves it to 2,
    // which is kind 3.
    Start({4, 2, 3}, [](eng::Scene&) { Store::Instance().SetInt("CurrentMission", 1); });
    EXPECT_TRUE(s.missions->Buildings->ActiveSelf());
    EXPECT_EQ(Goal(), s.missions->House.Get());
    GUIControls::TotalCoins = 0;
    SaveGameScript::SavedInHouse2 = true;
    world.Step();
    EXPECT_EQ(GUIControls::TotalCoins, 10000);
    EXPECT_EQ(s.Message(), CompleteMissions::cSavedText);
    EXPECT_EQ(Store::Instance().GetInt("CurrentMission"), 2);
    EXPECT_EQ(Store::Instance().GetInt("TotalCoins"), 10000);
    EXPECT_EQ(CompleteMissions::CurrentMission, 2);
    // The next mission's clock is set when this flag is consumed. Exactly 300 means that no time
    // has yet been taken off in that step.
    CompleteMissions::StartMissionCountdown = true;
    world.Step();
    EXPECT_FALSE(CompleteMissions::StartMissionCountdown);
    EXPECT_EQ(CompleteMissions::MissionTime, 300.0f);
}

TEST_F(MissionKindsTest, TheGarageMissionGuidesThroughItsFourStates) {
    Start({3});
    CompleteMissions& m = *s.missions;
    EXPECT_FALSE(m.BuyCar2->GetGameObject().ActiveSelf());
    struct Case {
        bool inGarage;
        bool bought;
        eng::Transform* goal;
    };
    // The goal depends on both flags together. Outside the garage, for instance, the player is
    // sent to the entrance before buying but to Mission7Car afterwards.
    for (const Case c : {Case{false, false, m.GarageEnter.Get()}, Case{true, false, m.BuyCar1.Get()},
                         Case{true, true, m.GarageExit.Get()}, Case{false, true, m.Mission7Car.Get()}}) {
        // The trace reads as two digits: "10" is in the garage with nothing bought.
        SCOPED_TRACE(std::to_string(c.inGarage) + std::to_string(c.bought));
        SaveGameScript::EnteredGarage = c.inGarage;
        SaveGameScript::BoughtCar1 = c.bought;
        EXPECT_EQ(Goal(), c.goal);
    }
    EXPECT_TRUE(m.BuyCar2->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m.BuyCar3->GetGameObject().ActiveSelf());
    // Numbers in flag and field names do not follow the kind numbers: kind 3 is completed by
    // DrivingMission4Car, and kind 5 uses the Mission8 objects.
    GUIControls::DrivingMission4Car = true;
    world.Step();
    EXPECT_EQ(CompleteMissions::CurrentMission, 1);
    EXPECT_EQ(s.Message(), "Mission Completed! +$5000");
}

TEST_F(MissionKindsTest, RangeStuntAndBombKindsCompleteOnTheirOwnFlags) {
    struct Case {
        int kind;
        std::function<void()> complete;
        const char* message;
    };
    const Case cases[] = {
        {4, [] { GunStoreScript::Level = 5; }, "Mission Completed! +$5000"},
        {5, [] { StuntScript::DidComlpete = true; }, "Mission Completed! +$5000"},
        {10, [] { CompleteMissions::BlowUpCar = true; }, "Mission Completed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Flags set by one case would still be set in the next, so all three are put back before
        // each new scene. Otherwise a mission could complete without its own flag.
        GunStoreScript::Level = 1;
        StuntScript::DidComlpete = false;
        CompleteMissions::BlowUpCar = false;
        Start({c.kind});
        // A second with no flag set must leave the mission running, which ties the completion
        // below to the flag alone.
        world.StepSeconds(1);
        ASSERT_TRUE(CompleteMissions::MissionsCompleting);
        GUIControls::TotalCoins = 0;
        c.complete();
        world.Step();
        EXPECT_EQ(GUIControls::TotalCoins, 5000);
        EXPECT_EQ(s.Message(), c.message);
        EXPECT_EQ(CompleteMissions::CurrentMission, 1);
    }
}

TEST_F(MissionKindsTest, TheStuntMissionRetargetsOnlyFromAVehicle) {
    Start({5});
    CompleteMissions& m = *s.missions;
    EXPECT_TRUE(m.Mission8Pointred->ActiveSelf());
    EXPECT_FALSE(s.mapIcon->GetComponent<eng::MeshRenderer>()->Enabled());
    GUIControls::PlayerOnly = true;
    // On foot, two readings 0.6 s apart must agree and the icon stays hidden; only leaving
    // PlayerOnly lets the minimap take the stunt as its goal.
    eng::Transform* before = Goal();
    EXPECT_EQ(Goal(), before);
    EXPECT_FALSE(s.mapIcon->GetComponent<eng::MeshRenderer>()->Enabled());
    GUIControls::PlayerOnly = false;
    EXPECT_EQ(Goal(), m.Mission8Stunt.Get());
    EXPECT_TRUE(s.mapIcon->GetComponent<eng::MeshRenderer>()->Enabled());
}

TEST_F(MissionKindsTest, ThePoliceCarIsSearchedUnderTheTrafficUntilOneIsFound) {
    eng::GameObject* traffic = nullptr;
    Start({6}, [&](eng::Scene& scene) { traffic = &test::Node(scene, nullptr, "AI"); });
    // The flag is cleared before every step and must come back each time: the request for a police
    // car is renewed each frame while none is found.
    for (int frame = 0; frame < 3; ++frame) {
        CarSpawnScript::SpawnCar5 = false;
        world.Step();
        EXPECT_TRUE(CarSpawnScript::SpawnCar5);
    }
    EXPECT_EQ(s.missions->PoliceCar1.Get(), nullptr);

    eng::GameObject& police = test::Node(world.GetScene(), &traffic->GetTransform(), "Car5(Clone)");
    police.AddComponent<eng::Animation>();
    // Disabled so that it does not steer this bare node about while the test steps.
    police.AddComponent<SeekSteer>()->SetEnabled(false);
    police.GetComponent<SeekSteer>()->MissionCar = true;
    EXPECT_EQ(Goal(), &police.GetTransform());
    EXPECT_EQ(s.missions->PoliceCar1.Get(), &police.GetTransform());
    // With a car found the request stops, so the cleared flag now stays false.
    CarSpawnScript::SpawnCar5 = false;
    world.Step();
    EXPECT_FALSE(CarSpawnScript::SpawnCar5);

    GUIControls::DrivingMission6Car = true;
    EXPECT_EQ(Goal(), s.missions->Mission6Pointred.Get());
    EXPECT_TRUE(s.missions->Mission6Pointred->GetGameObject().ActiveSelf());
    ObjectPickup::EnteredFinish = true;
    ObjectPickup::CanStartCompletionCountdown = true;
    world.Step();
    EXPECT_EQ(CompleteMissions::CurrentMission, 1);
    EXPECT_EQ(CompleteMissions::MissionTime, 500.0f);
}

TEST_F(MissionKindsTest, TakenPackagesStayTakenWhenTheHelicopterMissionIsRetried) {
    Start({8});
    CompleteMissions& m = *s.missions;
    EXPECT_EQ(Goal(), m.Helicopter.Get());
    GUIControls::FlyingHelicopter = true;
    EXPECT_EQ(Goal(), &m.Mission10PickupPoint1->GetTransform());
    ObjectPickup::PickedUpBox1 = true;
    EXPECT_EQ(Goal(), &m.Mission10PickUpPoint2->GetTransform());
    EXPECT_FALSE(m.Mission10PickupPoint1->ActiveSelf());

    // Neither the box flag nor FlyingHelicopter is reset by failing, so the retry guides straight
    // to the second package instead of the helicopter or the first one.
    Fail();
    world.StepSeconds(3.5f);
    Enter();
    // A lower bound, not an exact value, because the step inside Enter may already have used some
    // of the new time.
    EXPECT_GT(CompleteMissions::MissionTime, 399.0f);
    EXPECT_EQ(Goal(), &m.Mission10PickUpPoint2->GetTransform());
    ObjectPickup::PickedUpBox2 = true;
    ObjectPickup::PickedUpBox3 = true;
    EXPECT_EQ(Goal(), &m.Mission10FinishPoint->GetTransform());
    EXPECT_FALSE(m.Mission10PickUpPoint3->ActiveSelf());
}

TEST_F(MissionKindsTest, TheHelicopterFinishPaysEvenWhileACompletionMessageCounts) {
    Start({8});
    GUIControls::TotalCoins = 0;
    // Stands for an earlier completion message that is still counting; the finish must pay out
    // regardless.
    CompleteMissions::StartCompletionCountdown = true;
    ObjectPickup::EnteredM10FinishPoint = true;
    ObjectPickup::CanStartCompletionCountdown = true;
    world.Step();
    EXPECT_EQ(GUIControls::TotalCoins, 5000);
    EXPECT_EQ(s.Message(), "Mission Completed! +$5000!");
    EXPECT_FALSE(s.missions->Mission10FinishPoint->ActiveSelf());
}

TEST_F(MissionKindsTest, TheBuggyMessagesFollowGettingInAndOut) {
    Start({9});
    CompleteMissions& m = *s.missions;
    EXPECT_TRUE(m.Buggy->GetGameObject().ActiveSelf());
    EXPECT_EQ(Goal(), m.Buggy.Get());
    GUIControls::DrivingMission9Car = true;
    world.Step();
    EXPECT_EQ(s.Message(), "Now drive the buggy to the city.");
    EXPECT_TRUE(CompleteMissions::EnteredBuggy);
    EXPECT_EQ(Goal(), m.Mission4FinishPoint.Get());
    EXPECT_TRUE(m.Mission4FinishPoint->GetGameObject().ActiveSelf());
    // Getting out undoes EnteredBuggy as well as changing the message, so the player can be told
    // to get in again.
    GUIControls::DrivingMission9Car = false;
    world.Step();
    EXPECT_EQ(s.Message(), "Enter the buggy.");
    EXPECT_FALSE(CompleteMissions::EnteredBuggy);
}

TEST_F(MissionKindsTest, TheBombIsSetInsideTheDangerZoneAndFiredOutsideIt) {
    Start({10});
    CompleteMissions& m = *s.missions;
    EXPECT_TRUE(m.Mission5PickUpPoint->ActiveSelf());
    EXPECT_EQ(Goal(), m.Mission5Satchel.Get());
    ObjectPickup::PickedUpBomb = true;
    ObjectPickup::StartPickupCountdown = true;
    world.Step();
    EXPECT_EQ(s.Message(), "Now set the bomb up under the car.");
    EXPECT_TRUE(m.Mission5Car->GetGameObject().ActiveSelf());

    // The button has two switches: the click that detonates disables BlowBomb at once, while this
    // image goes only with the next step.
    auto* image = m.BlowBomb->GetGameObject().GetComponent<eng::RawImage>();
    CarEnterExit::InDangerZone = true;
    CarEnterExit::InBombZone = true;
    world.Step();
    EXPECT_TRUE(image->Enabled());
    // The same button does two jobs. Pressed inside the zones it sets the bomb, and that press
    // must not also detonate it.
    m.OnBlowBombClick();
    EXPECT_TRUE(CompleteMissions::SetBomb);
    EXPECT_FALSE(CompleteMissions::BlowUpCar);
    world.Step();
    EXPECT_EQ(s.Message(), "Get away from the car and tap the button to detonate the bomb.");

    // Both zones are left before the second press, which is what turns it into the detonation.
    CarEnterExit::InDangerZone = false;
    CarEnterExit::InBombZone = false;
    GUIControls::TotalCoins = 0;
    m.OnBlowBombClick();
    // Bomb, fire and the burnt materials must show straight after the click, before any step; the
    // payment comes with the step below.
    EXPECT_TRUE(CompleteMissions::BlowUpCar);
    EXPECT_TRUE(m.Mission5Bomb->ActiveSelf());
    EXPECT_TRUE(m.Mission5Fire->ActiveSelf());
    EXPECT_FALSE(m.BlowBomb->Enabled());
    EXPECT_EQ(
        m.Mission5Car->Find("Car")->GetGameObject().GetComponent<eng::MeshRenderer>()->GetSharedMaterial(),
        m.CarBlownMaterial);
    EXPECT_EQ(m.Mission5Car->Find("CarDoor")
                  ->GetGameObject()
                  .GetComponentInChildren<eng::MeshRenderer>()
                  ->GetSharedMaterial(),
              m.CarBlownMaterial);
    world.Step();
    EXPECT_EQ(GUIControls::TotalCoins, 5000);
    EXPECT_FALSE(image->Enabled());
}

TEST_F(MissionKindsTest, TheBombButtonDoesNothingInOtherKinds) {
    Start({7});
    // Being outside the danger zone is where kind 10 detonates, so the button's silence here comes
    // from the kind and not from the place.
    CarEnterExit::InDangerZone = false;
    s.missions->OnBlowBombClick();
    EXPECT_FALSE(CompleteMissions::SetBomb);
    EXPECT_FALSE(CompleteMissions::BlowUpCar);
}

} // namespace
} // namespace game
