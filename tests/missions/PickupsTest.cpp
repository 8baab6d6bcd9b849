// Mission pickup and finish points, and the hint label.
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/GUIControls.h"
#include "game/GameValues.h"
#include "missions/CompleteMissions.h"
#include "missions/EnterTextScript.h"
#include "missions/ObjectPickup.h"
#include "tests/support/TestWorld.h"
#include "world/GameLayers.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks what a mission point does when touched and how the hint label times itself. Build makes
// one point whose object name decides its role, plus one visitor with a chosen name, tag and
// layer; Touch then hands the visitor's collider straight to the handler. The results are read
// from static flags and from the active state of the linked parts. Those flags survive a new
// Build, so tests either reset them or rely on the order of their steps. The label test at the end
// builds its own world and uses none of this.
class PickupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::RegisterAll();
        // The layers must be defined before Build looks one up by name.
        world::GameLayers::Define();
    }

    /// One point named `point` and one collider named `name` with `tag` on `layer`.
    void Build(const std::string& point, const std::string& name = "Player",
               const std::string& tag = "Player", const std::string& layer = "Default") {
        world.Build([&](eng::Scene& scene) {
            eng::GameObject& object = *scene.CreateGameObject(point);
            object.AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
            pickup = object.AddComponent<ObjectPickup>();
            // The linked finish object is separate from the point itself, even when the point is
            // also called "FinishPoint".
            pickup->FinishPoint = scene.CreateGameObject("FinishPoint");
            // Fills the seven part fields through their addresses. The parts share one name, so
            // the tests tell them apart by field alone.
            for (auto* field : {&pickup->Mission5Bomb, &pickup->Mission5PickUpPoint, &pickup->Mission7Box,
                                &pickup->Mission7PickUpPoint, &pickup->Mission8Box1, &pickup->Mission8Box2,
                                &pickup->Mission8Box3}) {
                *field = scene.CreateGameObject("Part");
            }
            eng::GameObject& body = *scene.CreateGameObject(name);
            body.SetTag(tag);
            // A lookup that gives a negative index for an unknown name ends up at layer 0 instead
            // of passing an invalid layer on.
            body.SetLayer(std::max(0, eng::LayerMask::NameToLayer(layer)));
            visitor = body.AddComponent<eng::BoxCollider>();
        });
    }
    // Uses the pickup and visitor from the latest Build, since each Build replaces both.
    void Touch() { pickup->OnTriggerEnter(*visitor); }
    // A finish counts when both flags are up, because one without the other would not complete a
    // mission in the usual way.
    static bool Finished() {
        return ObjectPickup::EnteredFinish && ObjectPickup::CanStartCompletionCountdown;
    }

    test::TestWorld world;
    ObjectPickup* pickup = nullptr;
    eng::Collider* visitor = nullptr;
};

TEST_F(PickupsTest, FinishConditionsDependOnThePointTheKindAndTheDrivenCar) {
    struct Case {
        const char* point;
        const char* name;
        const char* tag;
        float kind;
        bool running;
        bool driving1;
        bool driving6;
        bool finished;
    };
    // Neighbouring rows mostly differ in one condition. Mission6Pointred with the player's car
    // finishes when DrivingMission6Car is set and not otherwise, and a CopCar finishes at a point
    // of any name, but just for kind 2 and while a mission runs.
    for (const Case c : {
             Case{"FinishPoint", "Player", "Player", 1, true, false, false, false},
             Case{"FinishPoint", "Car", "MissionCar", 1, true, true, false, true},
             Case{"FinishPoint", "Player", "Player", 6, true, false, false, true},
             Case{"FinishPoint", "Player", "Player", 7, true, false, false, true},
             Case{"FinishPoint", "Car", "PlayerCar", 9, true, false, false, true},
             Case{"FinishPoint", "Player", "Player", 3, true, false, false, false},
             Case{"FinishPoint", "Player", "Player", 7, false, false, false, false},
             Case{"FinishPoint", "Car", "AICars", 7, true, false, false, false},
             Case{"Mission6Pointred", "Car", "PlayerCar", 6, true, false, true, true},
             Case{"Mission6Pointred", "Car", "PlayerCar", 6, true, false, false, false},
             Case{"Anything", "CopCar", "AICars", 2, true, false, false, true},
             Case{"Anything", "CopCar", "AICars", 2, false, false, false, false},
             Case{"Anything", "CopCar", "AICars", 3, true, false, false, false},
         }) {
        SCOPED_TRACE(std::string(c.point) + " " + c.tag + " kind " + std::to_string(c.kind));
        // The flags keep their values between rows, so without this reset one finished row would
        // make the later ones look finished as well.
        ObjectPickup::EnteredFinish = false;
        ObjectPickup::CanStartCompletionCountdown = false;
        CompleteMissions::CurrentMissionInt = c.kind;
        CompleteMissions::MissionsCompleting = c.running;
        GUIControls::DrivingMission1Car = c.driving1;
        GUIControls::DrivingMission6Car = c.driving6;
        Build(c.point, c.name, c.tag);
        Touch();
        EXPECT_EQ(Finished(), c.finished);
    }
}

TEST_F(PickupsTest, TheBoxAndTheBombArePickedUpOnlyDuringAMission) {
    // The idle pass has to come first: nothing here lowers PickedUpBox, so after a running pass it
    // would still be true.
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        CompleteMissions::MissionsCompleting = running;
        // Starts raised, so that a real pickup can be seen to lower it while an ignored touch
        // leaves it alone.
        ObjectPickup::CanStartCompletionCountdown = true;
        Build("Mission7PickUpPoint");
        Touch();
        EXPECT_EQ(ObjectPickup::PickedUpBox, running);
        EXPECT_EQ(ObjectPickup::StartPickupCountdown, running);
        EXPECT_EQ(ObjectPickup::CanStartCompletionCountdown, !running);
        EXPECT_EQ(pickup->Mission7Box->ActiveSelf(), !running);
        EXPECT_EQ(pickup->Mission7PickUpPoint->ActiveSelf(), !running);

        // The box was taken by the player on foot; here the visitor is the player's car, and it
        // may take the bomb.
        Build("Mission5PickUpPoint", "Car", "PlayerCar");
        Touch();
        EXPECT_EQ(ObjectPickup::PickedUpBomb, running);
        EXPECT_EQ(pickup->Mission5Bomb->ActiveSelf(), !running);
    }
}

TEST_F(PickupsTest, HelicopterPackagesCountInAnyOrderAndOnlyFromTheHelicopter) {
    CompleteMissions::MissionsCompleting = true;
    CompleteMissions::CurrentMissionInt = 8;
    // Name and tag are the same as in the next Build and just the layer differs, so the layer is
    // what marks the visitor as the helicopter.
    Build("PickUpPoint3", "Heli", "Untagged", "Default");
    Touch();
    EXPECT_FALSE(ObjectPickup::PickedUpBox3);

    Build("PickUpPoint3", "Heli", "Untagged", "Helicopter");
    Touch();
    EXPECT_TRUE(ObjectPickup::PickedUpBox3);
    EXPECT_FALSE(pickup->Mission8Box3->ActiveSelf());
    EXPECT_FALSE(ObjectPickup::PickedUpBox1);

    // The finish point reacts although one package of three has been taken, so it does no counting
    // itself. It raises its own flag and leaves the ordinary EnteredFinish down.
    Build("Mission10FinishPoint", "Heli", "Untagged", "Helicopter");
    Touch();
    EXPECT_TRUE(ObjectPickup::EnteredM10FinishPoint);
    EXPECT_TRUE(ObjectPickup::CanStartCompletionCountdown);
    EXPECT_FALSE(ObjectPickup::EnteredFinish);

    Build("PickUpPoint1", "Heli", "Untagged", "Helicopter");
    Touch();
    EXPECT_TRUE(ObjectPickup::PickedUpBox1);
    // The third package, taken two scenes earlier, is still recorded, so a new Build does not
    // clear it.
    EXPECT_TRUE(ObjectPickup::PickedUpBox3);
}

// No touch is made here: the point hides its linked finish object during an ordinary update once
// the mission stops.
TEST_F(PickupsTest, TheFinishPointIsHiddenWhileNoMissionRuns) {
    CompleteMissions::MissionsCompleting = true;
    Build("FinishPoint");
    world.Step();
    EXPECT_TRUE(pickup->FinishPoint->ActiveSelf());
    CompleteMissions::MissionsCompleting = false;
    world.Step();
    EXPECT_FALSE(pickup->FinishPoint->ActiveSelf());
}

// With touches at 0 and 1.0 seconds, the label would go out at 1.5 without a restart. It is still
// on at 2.0 and off at 2.6, which is 1.6 seconds after the second touch.
TEST(EnterTextScriptTest, TheLabelShowsForOneAndAHalfSecondsAndASecondTouchRestartsIt) {
    GameValues::RegisterAll();
    test::TestWorld world;
    EnterTextScript* hint = nullptr;
    eng::Collider* marked = nullptr;
    eng::Collider* plain = nullptr;
    world.Build([&](eng::Scene& scene) {
        eng::GameObject& area = *scene.CreateGameObject("HintArea");
        area.AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
        hint = area.AddComponent<EnterTextScript>();
        hint->EnterText = scene.CreateGameObject("EnterText")->AddComponent<eng::Text>();
        hint->EnterText->SetEnabled(false);
        eng::GameObject& a = *scene.CreateGameObject("A");
        a.SetTag("ShowEnterText");
        marked = a.AddComponent<eng::BoxCollider>();
        // This visitor has no special tag, so its touch must leave the label hidden.
        plain = scene.CreateGameObject("B")->AddComponent<eng::BoxCollider>();
    });
    hint->OnTriggerEnter(*plain);
    EXPECT_FALSE(hint->EnterText->Enabled());
    hint->OnTriggerEnter(*marked);
    EXPECT_TRUE(hint->EnterText->Enabled());
    world.StepSeconds(1.0f);
    hint->OnTriggerEnter(*marked);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(hint->EnterText->Enabled());
    world.StepSeconds(0.6f);
    EXPECT_FALSE(hint->EnterText->Enabled());
    EXPECT_FALSE(hint->StartEnterText);
}

} // namespace
} // namespace game
