/*
 * Checks which trigger and collision messages the physics world sends, to which objects and in
 * what order, as bodies move, switch off, change size or sit on separate layers. The tests build
 * small scenes, step the world, and where messages matter let recorders append strings to one
 * shared list, which is then searched for exact entries. Contacts are worked out in a step, so a
 * new position or setting shows after the next one; the directly simulated enter is the exception.
 * Ignored layer pairs are set through static calls, so the tests that use them must put them back.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>

using eng::BoxCollider;
using eng::GameObject;
using eng::Rigidbody;
using eng::Scene;
using eng::Vector3;
using test::Count;

namespace {

/// A kinematic "Mover" carried along +X through a trigger "Zone" at the origin, both logging.
struct PassThrough {
    test::TestWorld world;
    // The recorders hold the address of this list, so a PassThrough has to stay where it was
    // constructed.
    std::vector<std::string> log;
    GameObject* mover = nullptr;
    GameObject* zone = nullptr;

    // The zone is created first, and the message order in the first test depends on that. The
    // mover starts at x = -5, well short of the -1.5 at which the two boxes meet, so nothing is
    // logged until it is moved.
    PassThrough() {
        world.Build([&](Scene& s) {
            zone = test::MakeBox(s, "Zone", {0, 0, 0}, {2, 2, 2});
            zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
            zone->AddComponent<test::ContactLog>()->log = &log;
            mover = test::MakeBox(s, "Mover", {-5, 0, 0}, {1, 1, 1});
            mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
            mover->AddComponent<test::ContactLog>()->log = &log;
        });
    }
    void MoveTo(float x) {
        mover->GetTransform().SetPosition({x, 0, 0});
        world.Step(1, test::cStep);
    }
};

TEST(PhysicsContacts, TriggerEnterStayExitForABodyPassingThrough) {
    PassThrough t;
    t.world.Step(1, test::cStep);
    EXPECT_TRUE(t.log.empty());
    // x runs from -4.75 to 4.75 in steps of 0.5. These offsets avoid -1.5 and 1.5, where the faces
    // would just touch and the result would hang on tolerance.
    for (int i = 0; i < 20; ++i) {
        t.MoveTo(-4.75f + 0.5f * static_cast<float>(i));
    }
    EXPECT_EQ(Count(t.log, "Zone:TriggerEnter:Mover"), 1);
    EXPECT_EQ(Count(t.log, "Mover:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(t.log, "Zone:TriggerExit:Mover"), 1);
    EXPECT_EQ(Count(t.log, "Mover:TriggerExit:Zone"), 1);
    // Overlapping while the mover's centre is within 1.5 of the zone's: x = -1.25 .. 1.25 (6 steps).
    EXPECT_EQ(Count(t.log, "Zone:TriggerStay:Mover"), 5);
    // Six overlapping steps give five stays: the step at x = -1.25 sends the enter instead, and
    // the one at x = 1.75 sends the exit.
    EXPECT_EQ(Count(t.log, "Mover:TriggerStay:Zone"), 5);
    EXPECT_EQ(t.log.front(), "Zone:TriggerEnter:Mover") << "the lower-numbered collider hears first";
    EXPECT_EQ(t.log.back(), "Mover:TriggerExit:Zone");
}

TEST(PhysicsContacts, TurningAColliderOffInsideEndsSilentlyAndOnAgainEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(PassThrough&, bool)> toggle;
    };
    const Case cases[] = {
        {"collider", [](PassThrough& t, bool on) { t.zone->GetComponent<BoxCollider>()->SetEnabled(on); }},
        {"object", [](PassThrough& t, bool on) { t.mover->SetActive(on); }},
        {"detectCollisions",
         [](PassThrough& t, bool on) { t.mover->GetComponent<Rigidbody>()->SetDetectCollisions(on); }},
    };
    for (const Case& c : cases) {
        PassThrough t;
        t.MoveTo(-0.5f);
        t.MoveTo(0.0f);
        ASSERT_EQ(Count(t.log, "Zone:TriggerEnter:Mover"), 1) << c.name;
        c.toggle(t, false);
        // Both positions still overlap the zone, so an exit here could come only from the switch,
        // not from the movement.
        t.MoveTo(0.2f);
        t.MoveTo(0.3f);
        EXPECT_EQ(Count(t.log, "Zone:TriggerExit:Mover"), 0) << c.name;
        EXPECT_EQ(Count(t.log, "Mover:TriggerExit:Zone"), 0) << c.name;
        c.toggle(t, true);
        t.MoveTo(0.4f);
        // The count is cumulative: one enter from the first move, one from the step after
        // switching on again. The contact was dropped in between, not paused.
        EXPECT_EQ(Count(t.log, "Zone:TriggerEnter:Mover"), 2) << c.name;
        t.MoveTo(8.0f);
        EXPECT_EQ(Count(t.log, "Zone:TriggerExit:Mover"), 1) << c.name;
    }
}

TEST(PhysicsContacts, AResizedColliderStaysInContactOrLeavesWithAnExit) {
    struct Case {
        const char* name;
        GameObject* PassThrough::*object;
        Vector3 size;
        int exits;
    };
    // The mover's centre stands 1.2 from the zone's: its side is 0.7 from the centre, inside the zone.
    const Case cases[] = {
        {"zone shrunk clear of the mover", &PassThrough::zone, {0.4f, 2, 2}, 1},
        {"zone grown round the mover", &PassThrough::zone, {4, 2, 2}, 0},
        {"mover shrunk clear of the zone", &PassThrough::mover, {0.2f, 1, 1}, 1},
        {"mover resized to its own size", &PassThrough::mover, {1, 1, 1}, 0},
    };
    // Two of the cases in numbers: a zone 0.4 wide ends at x = 0.2, short of the mover's side at
    // 0.7, and a mover 0.2 wide begins at 1.1, past the zone's edge at 1.
    for (const Case& c : cases) {
        PassThrough t;
        t.MoveTo(1.2f);
        ASSERT_EQ(Count(t.log, "Zone:TriggerEnter:Mover"), 1) << c.name;
        (t.*c.object)->GetComponent<BoxCollider>()->SetSize(c.size);
        // The mover is put back on the same spot, so the new size is the one thing that can end
        // the contact.
        t.MoveTo(1.2f);
        t.MoveTo(1.2f);
        EXPECT_EQ(Count(t.log, "Zone:TriggerExit:Mover"), c.exits) << c.name;
        EXPECT_EQ(Count(t.log, "Mover:TriggerExit:Zone"), c.exits) << c.name;
        EXPECT_EQ(Count(t.log, "Zone:TriggerEnter:Mover"), 1) << c.name << ": no second entry";
        // While the boxes touch, both steps after the resize send a stay; once parted, the first
        // sends the exit and neither sends a stay.
        EXPECT_EQ(Count(t.log, "Zone:TriggerStay:Mover"), c.exits == 0 ? 2 : 0) << c.name;
    }
}

TEST(PhysicsContacts, TriggersNeedABodyOnOneSideAndTwoTriggersStillTalk) {
    test::TestWorld world;
    std::vector<std::string> log;
    world.Build([&](Scene& s) {
        GameObject* zone = test::MakeBox(s, "Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zone->AddComponent<test::ContactLog>()->log = &log;
        GameObject* pillar = test::MakeBox(s, "Pillar", {0.5f, 0, 0}, {1, 1, 1});
        pillar->AddComponent<test::ContactLog>()->log = &log;
        // The sensor spans x = -1 to 0 and the pillar 0 to 1, so they share just the plane x = 0;
        // the test counts that touch as an enter.
        GameObject* sensor = test::MakeBox(s, "Sensor", {-0.5f, 0, 0}, {1, 1, 1});
        sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
        sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
        sensor->AddComponent<test::ContactLog>()->log = &log;
    });
    world.Step(2, test::cStep);
    EXPECT_EQ(Count(log, "Zone:TriggerEnter:Pillar"), 0) << "two statics never meet";
    EXPECT_EQ(Count(log, "Zone:TriggerEnter:Sensor"), 1);
    EXPECT_EQ(Count(log, "Sensor:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(log, "Sensor:TriggerEnter:Pillar"), 1);
}

TEST(PhysicsContacts, CollisionEnterNamesThePairAndReachesTheBodysObject) {
    test::TestWorld world;
    std::vector<std::string> log;
    GameObject* car = nullptr;
    GameObject* shell = nullptr;
    GameObject* ground = nullptr;
    world.Build([&](Scene& s) {
        ground = test::MakeGround(s);
        ground->AddComponent<test::ContactLog>()->log = &log;
        // The car has a body but no collider of its own; the child's box supplies the shape. Its
        // underside starts at 2 - 0.5 = 1.5, which is the height it has to fall.
        car = s.CreateGameObject("Car");
        car->GetTransform().SetPosition({0, 2, 0});
        car->AddComponent<Rigidbody>()->SetMass(1000.0f);
        car->AddComponent<test::ContactLog>()->log = &log;
        shell = s.CreateGameObject("Shell", &car->GetTransform());
        shell->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        shell->AddComponent<test::ContactLog>()->log = &log;
    });
    world.StepSeconds(2.0f);
    EXPECT_EQ(Count(log, "Car:CollisionEnter:Ground"), 1) << "the body's object hears its child's contact";
    EXPECT_EQ(Count(log, "Shell:CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count(log, "Ground:CollisionEnter:Car"), 1) << "the other object is the body's";
    const auto& hits = ground->GetComponent<test::ContactLog>()->collisions;
    // One record for the pair, however many contact points it holds. Asserted because front()
    // needs a non-empty vector.
    ASSERT_EQ(hits.size(), 1u);
    const eng::Collision& c = hits.front();
    EXPECT_EQ(c.collider, shell->GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, car->GetComponent<Rigidbody>());
    ASSERT_GT(c.ContactCount(), 0);
    EXPECT_EQ(c.GetContact(0).thisCollider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(c.GetContact(0).otherCollider, shell->GetComponent<BoxCollider>());
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.GetContact(0).normal.y, -1.0f, 1e-3f) << "from the car towards the ground";
    EXPECT_LT(c.relativeVelocity.y, -2.0f) << "the car was falling onto the ground";
    // The same contact seen from the car has the opposite normal: in both records it points
    // towards the object that receives it.
    const auto& carHits = car->GetComponent<test::ContactLog>()->collisions;
    ASSERT_EQ(carHits.size(), 1u);
    EXPECT_NEAR(carHits.front().GetContact(0).normal.y, 1.0f, 1e-3f);
}

TEST(PhysicsContacts, KinematicAgainstStaticSendsNoCollision) {
    test::TestWorld world;
    std::vector<std::string> log;
    world.Build([&](Scene& s) {
        test::MakeGround(s)->AddComponent<test::ContactLog>()->log = &log;
        // The underside is at 0.4 - 0.5 = -0.1, so the lift overlaps the ground from the start and
        // the empty log is not due to a gap.
        GameObject* lift = test::MakeBox(s, "Lift", {0, 0.4f, 0}, {1, 1, 1});
        lift->AddComponent<Rigidbody>()->SetIsKinematic(true);
    });
    world.Step(5, test::cStep);
    EXPECT_TRUE(log.empty());
}

TEST(PhysicsContacts, TheLayerMatrixKeepsLayersApart) {
    test::TestWorld world;
    GameObject* box = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s)->SetLayer(8);
        box = test::MakeBox(s, "Box", {0, 2, 0}, {1, 1, 1}, 1.0f);
        box->SetLayer(9);
    });
    eng::Physics::IgnoreLayerCollision(8, 9);
    world.StepSeconds(1.5f);
    // At rest on the ground the box's centre would be at 0.5, so a value below -1 means it went
    // through.
    const float fallen = box->GetTransform().Position().y;
    eng::Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_LT(fallen, -1.0f) << "it fell through the ground";
    EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 9));
}

TEST(PhysicsContacts, SimulatedTriggerEnterReachesBothSides) {
    test::TestWorld world;
    std::vector<std::string> log;
    GameObject* player = nullptr;
    GameObject* house = nullptr;
    GameObject* empty = nullptr;
    world.Build([&](Scene& s) {
        player = test::MakeBox(s, "Player", {0, 0, 0}, {1, 2, 1});
        player->AddComponent<test::ContactLog>()->log = &log;
        house = s.CreateGameObject("House 2");
        house->GetTransform().SetPosition({50, 0, 0});
        GameObject* door = s.CreateGameObject("Door", &house->GetTransform());
        door->AddComponent<BoxCollider>()->SetIsTrigger(true);
        door->AddComponent<test::ContactLog>()->log = &log;
        empty = s.CreateGameObject("Empty");
    });
    // Sends the messages by direct call, though the two stand 50 apart and neither has a body. The
    // house has no collider itself, so the trigger is found on its door child; the player hears
    // first.
    EXPECT_TRUE(eng::PhysicsWorld::Instance().SimulateTriggerEnter(*player, *house));
    EXPECT_EQ(log, (std::vector<std::string>{"Player:TriggerEnter:Door", "Door:TriggerEnter:Player"}));
    EXPECT_FALSE(eng::PhysicsWorld::Instance().SimulateTriggerEnter(*player, *empty));
    // The simulated enter leaves no contact behind that these steps could end.
    world.Step(2, test::cStep);
    EXPECT_EQ(log.size(), 2u) << "no exit follows a simulated enter";
}

} // namespace

namespace {

// The two boxes of the car would rest at different heights: on the skid the car's origin is at y =
// 0, on the ghost it would be at 0.5. The final height therefore tells which of them the ground
// held up.
TEST(PhysicsContacts, EachColliderOfABodyTouchesOnItsOwnLayer) {
    test::TestWorld world;
    std::vector<std::string> log;
    GameObject* car = nullptr;
    world.Build([&](Scene& s) {
        GameObject* ground = test::MakeGround(s);
        ground->SetLayer(8);
        ground->AddComponent<test::ContactLog>()->log = &log;
        car = s.CreateGameObject("Car");
        car->GetTransform().SetPosition({0, 2, 0});
        car->AddComponent<Rigidbody>()->SetMass(1000.0f);
        GameObject* ghost = s.CreateGameObject("Ghost", &car->GetTransform());
        ghost->SetLayer(9);
        ghost->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        GameObject* skid = s.CreateGameObject("Skid", &car->GetTransform());
        skid->GetTransform().SetLocalPosition({0, 0.5f, 0});
        skid->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    });
    eng::Physics::IgnoreLayerCollision(8, 9);
    world.StepSeconds(2.0f);
    eng::Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 0.05f)
        << "it rests on the skid, its lower shell sunk";
    EXPECT_EQ(Count(log, "Ground:CollisionEnter:Car"), 1);
}

} // namespace
