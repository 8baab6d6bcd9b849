// Colliders and bodies that come, go, move and change size while the world runs: what queries and contacts
// see afterwards, and what the world had to rebuild for it.
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using eng::BoxCollider;
using eng::GameObject;
using eng::PhysicsWorld;
using eng::Rigidbody;
using eng::Scene;
using eng::Vector3;

namespace {

/// What a piece of the churn is made of.
enum class Kind {
    // The constructor of Churn casts i % 6 to this type, so the six values must stay contiguous
    // from zero; a new kind also needs a new divisor there.
    Static,
    StaticTrigger,
    KinematicBody,
    BodyWithSolidChild,
    BodyWithTriggerChild,
    FloatingBody
};

/// One box standing on its own cell of a grid, its bottom at y = 0.
struct Piece {
    Kind kind = Kind::Static;
    GameObject* object = nullptr;
    // For the two kinds with a child this collider sits on the child "Part" and not on `object`,
    // so queries are compared with the box and not with the object.
    BoxCollider* box = nullptr;
    // Null for Static and StaticTrigger, so code that changes bodies has to check it first.
    Rigidbody* body = nullptr;
    int cell = 0;
    // Mirrors the size of the box; the expected ray distance is worked out from it, so it is
    // changed together with the box in Churn::Resize.
    float height = 1.0f;
};

constexpr int cColumns = 10;
constexpr int cCells = cColumns * cColumns;
// Boxes are 2 wide, so neighbours stand 2 apart, and a ray or a sphere of radius 0.5 at one cell's
// centre can't reach the box of the next.
constexpr float cPitch = 4.0f;
constexpr float cRayTop = 20.0f;

// Cells run along X first and then along Z: cell 37 is column 7 of row 3, which gives (28, 0, 12).
Vector3 CellCentre(int cell) {
    return {static_cast<float>(cell % cColumns) * cPitch, 0.0f, static_cast<float>(cell / cColumns) * cPitch};
}

/// 80 pieces of every kind on 80 of the 100 cells, and a curb of 70 fixed boxes along one side, so that the
/// scene arrives in the world in bulk, as a city does.
struct Churn {
    test::TestWorld world;
    std::vector<Piece> pieces;
    // A fixed seed, so that a failing round comes up again on the next run of the same build.
    std::mt19937 random{11};

    Churn() {
        // No ground is made here: an empty cell has to answer with a miss, and a floor under the
        // grid would be hit instead.
        world.Build([&](Scene& s) {
            // The curb lies at z = -10, clear of the first row of cells at z = 0, so it adds to
            // the bulk without ever answering a query of the test.
            for (int k = 0; k < 70; ++k) {
                test::MakeBox(s, "Curb", {static_cast<float>(k), 0.5f, -10.0f}, {0.5f, 1, 0.5f});
            }
            // Cells 0 to 79 are filled and the last two rows stay empty, which leaves the moving
            // pieces somewhere to go.
            for (int i = 0; i < 80; ++i) {
                Piece p;
                p.kind = static_cast<Kind>(i % 6);
                p.cell = i;
                p.object = s.CreateGameObject("Piece " + std::to_string(i));
                p.object->GetTransform().SetPosition(CellCentre(i));
                GameObject* holder = p.object;
                if (p.kind != Kind::Static && p.kind != Kind::StaticTrigger) {
                    p.body = p.object->AddComponent<Rigidbody>();
                    // With nothing underneath, gravity would pull the dynamic pieces off their
                    // cells and spoil the expected distances.
                    p.body->SetUseGravity(false);
                    p.body->SetIsKinematic(p.kind != Kind::FloatingBody);
                }
                if (p.kind == Kind::BodyWithSolidChild || p.kind == Kind::BodyWithTriggerChild) {
                    holder = s.CreateGameObject("Part", &p.object->GetTransform());
                }
                p.box = holder->AddComponent<BoxCollider>();
                p.box->SetIsTrigger(p.kind == Kind::StaticTrigger || p.kind == Kind::BodyWithTriggerChild);
                // Heights go 1, 2, 3 in turn; none is below 1, which the overlap sphere of the
                // test relies on.
                Resize(p, 1.0f + static_cast<float>(i % 3));
                pieces.push_back(p);
            }
        });
        // Long enough for the rebuild that follows a bulk arrival.
        world.Step(10, test::cStep);
    }

    // Moves the centre along with the size so that the bottom stays at y = 0: a height of 3 puts
    // the centre at 1.5 and the box spans 0 to 3. Without that the top would rise by half the
    // change, and the distance check would fail.
    static void Resize(Piece& p, float height) {
        p.height = height;
        p.box->SetSize({2, height, 2});
        p.box->SetCenter({0, height * 0.5f, 0});
    }

    // Gives 0 to n - 1, both ends included, so n must be at least 1. Every call advances the
    // shared generator, so an added or removed call changes all the picks after it.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Counts disabled pieces too, unlike Standing: a piece that was switched off keeps its cell,
    // so switching it on again can't put two boxes on one spot.
    bool CellFree(int cell) const {
        for (const Piece& p : pieces) {
            if (p.cell == cell) {
                return false;
            }
        }
        return true;
    }

    /// The piece a player would find standing on a cell, or nullptr.
    const Piece* Standing(int cell) const {
        // Stopping at the first match is enough because CellFree keeps cells from being shared.
        // The state of the body doesn't matter: with its body disabled the collider still stands
        // there as a fixed one.
        for (const Piece& p : pieces) {
            if (p.cell == cell && p.box->Enabled()) {
                return &p;
            }
        }
        return nullptr;
    }
};

TEST(PhysicsMembership, QueriesFindEverythingThroughThousandsOfChangesAndTheTreesAreNotRebuiltForThem) {
    Churn churn;
    // A live reference that follows the world's counters, while `loaded` below is a copy taken
    // once the bulk arrival is over. The checks at the end compare the two.
    const PhysicsWorld::Stats& stats = PhysicsWorld::Instance().GetStats();
    const PhysicsWorld::Stats loaded = stats;
    int kinematicToggles = 0;
    for (int round = 0; round < 300; ++round) {
        for (int op = 0; op < 4; ++op) {
            // The same piece may be picked more than once in a round, so changes can pile up on it
            // or cancel out before the world steps.
            Piece& p = churn.pieces[static_cast<size_t>(churn.Pick(static_cast<int>(churn.pieces.size())))];
            switch (churn.Pick(6)) {
            case 0:
                p.box->SetEnabled(!p.box->Enabled());
                break;
            case 1:
                Churn::Resize(p, 1.0f + static_cast<float>(churn.Pick(3)));
                break;
            case 2: {
                const int cell = churn.Pick(cCells);
                // The piece's own cell counts as taken as well, so drawing it leaves the piece
                // alone, as does a cell held by another piece.
                if (churn.CellFree(cell)) {
                    p.cell = cell;
                    p.object->GetTransform().SetPosition(CellCentre(cell));
                }
                break;
            }
            case 3:
                // Floating bodies are left out and stay dynamic throughout, while the other bodies
                // switch back and forth.
                if (p.body != nullptr && p.kind != Kind::FloatingBody) {
                    p.body->SetIsKinematic(!p.body->IsKinematic());
                    // A body that has just become dynamic must not drift off its cell with speed
                    // left from before.
                    p.body->SetVelocity(Vector3::Zero());
                    // Counts requests, even on a disabled body or when a second switch in the same
                    // round undoes the first, so it is an upper bound for the re-adds checked at
                    // the end.
                    ++kinematicToggles;
                }
                break;
            case 4:
                if (p.body != nullptr) {
                    // Without its body the piece's collider is a fixed one on the same spot.
                    p.body->SetEnabled(!p.body->Enabled());
                }
                break;
            default:
                // Writes that change nothing.
                Churn::Resize(p, p.height);
                p.box->SetEnabled(p.box->Enabled());
                break;
            }
        }
        churn.world.Step(1, test::cStep);
        // Cells without a piece are asked too, so a collider left behind at an old place is
        // noticed as much as one that is missing.
        for (int cell = 0; cell < cCells; ++cell) {
            SCOPED_TRACE(testing::Message() << "round " << round << " cell " << cell);
            const Piece* expected = churn.Standing(cell);
            const Vector3 centre = CellCentre(cell);
            eng::RaycastHit hit;
            const bool found =
                eng::Physics::Raycast(centre + Vector3(0, cRayTop, 0), Vector3::Down(), hit, 50.0f);
            // The sphere spans y = 0 to 1, within the height of even the lowest piece, so it
            // touches a standing box whatever its size.
            const std::vector<eng::Collider*> touching =
                eng::Physics::OverlapSphere(centre + Vector3(0, 0.5f, 0), 0.5f);
            if (expected == nullptr) {
                // The message reads the hit only when the assertion fails, which is when there is
                // one; the same goes for touching.front() in the next check.
                ASSERT_FALSE(found) << hit.gameObject->Name();
                ASSERT_TRUE(touching.empty()) << touching.front()->GetGameObject().Name();
                continue;
            }
            ASSERT_TRUE(found);
            ASSERT_EQ(hit.collider, expected->box) << hit.gameObject->Name();
            // The ray starts at y = 20 and meets the top of the box: a piece of height 3 is hit at
            // 17. A stale size would show up here even though the right collider was found.
            ASSERT_NEAR(hit.distance, cRayTop - expected->height, 1e-3f);
            ASSERT_EQ(touching.size(), 1u);
            ASSERT_EQ(touching.front(), expected->box);
        }
    }
    EXPECT_EQ(stats.broadphaseRebuilds, loaded.broadphaseRebuilds)
        << "only the bulk arrival of the scene rebuilds Bullet's trees";
    // Proves that the counter does move; if it stayed at zero, the equality above would hold
    // without saying anything.
    EXPECT_GE(loaded.broadphaseRebuilds, 1u);
    EXPECT_GT(kinematicToggles, 0);
    EXPECT_LE(stats.bodyReAdds - loaded.bodyReAdds, static_cast<uint64_t>(kinematicToggles))
        << "only a switch between kinematic and dynamic takes a body out of Bullet";
    EXPECT_LT(stats.fixedTreeBuilds - loaded.fixedTreeBuilds, 300u)
        << "the fixed tree is rebuilt only for the rounds that changed a fixed collider";
}

/// A kinematic car with a solid shell and a trigger sensor ahead; a crate stands in the sensor's front edge,
/// a lid lies on the shell and a walker's zone (a trigger on a still kinematic body) waits just beside the
/// sensor, all logging their contacts.
struct Parked {
    test::TestWorld world;
    // The ContactLog components keep a pointer to this member, so a Parked has to stay where it
    // was built and can't be copied or moved to another place.
    std::vector<std::string> log;
    GameObject* car = nullptr;
    BoxCollider* shell = nullptr;
    BoxCollider* sensor = nullptr;

    Parked() {
        world.Build([&](Scene& s) {
            test::MakeGround(s);
            car = s.CreateGameObject("Car");
            car->AddComponent<Rigidbody>()->SetIsKinematic(true);
            GameObject* shellObject = s.CreateGameObject("Shell", &car->GetTransform());
            shell = shellObject->AddComponent<BoxCollider>();
            // With its centre at y = 0.5 the shell spans y = 0 to 1 and z = -2 to 2, so the lid, 1
            // high and centred at y = 1.5, starts out resting exactly on top.
            shell->SetSize({2, 1, 4});
            shell->SetCenter({0, 0.5f, 0});
            GameObject* sensorObject = s.CreateGameObject("Sensor", &car->GetTransform());
            sensor = sensorObject->AddComponent<BoxCollider>();
            sensor->SetIsTrigger(true);
            sensor->SetSize({2, 1, 2});
            // The sensor covers z = 4 to 6 and x = -1 to 1. The crate begins at z = 5.7 and so
            // overlaps it by 0.3.
            sensor->SetCenter({0, 0.5f, 5});
            for (const auto& [name, at] :
                 {std::pair{"Crate", Vector3(0, 0.5f, 6.2f)}, {"Lid", Vector3(0, 1.5f, 0)}}) {
                GameObject* o = test::MakeBox(s, name, at, {1, 1, 1}, 1.0f);
                o->AddComponent<test::ContactLog>()->log = &log;
            }
            GameObject* walker = s.CreateGameObject("Walker");
            walker->GetTransform().SetPosition({1.9f, 0, 5});
            walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
            walker->AddComponent<test::ContactLog>()->log = &log;
            GameObject* zone = s.CreateGameObject("Zone", &walker->GetTransform());
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            box->SetCenter({0, 0.5f, 0});
        });
        // Lets the first contacts arrive, so that the enter events are in the log before a test
        // starts changing shapes.
        world.Step(50, test::cStep);
    }

    // Entries read as listener, event and other side. For a trigger the other side is the
    // collider's own object ("Sensor"), for a collision it is the object with the body ("Car", not
    // "Shell").
    int Count(const std::string& entry) const { return test::Count(log, entry); }
};

TEST(PhysicsMembership, ASameSizeResizeDoesNothingAndARealOneKeepsTheContactsThatStillTouch) {
    Parked p;
    const PhysicsWorld::Stats& stats = PhysicsWorld::Instance().GetStats();
    ASSERT_EQ(p.Count("Crate:TriggerEnter:Sensor"), 1);
    ASSERT_EQ(p.Count("Lid:CollisionEnter:Car"), 1);

    const PhysicsWorld::Stats before = stats;
    // These five writes repeat the values set in Parked or already in force, so none of the four
    // counters below may move.
    p.shell->SetSize({2, 1, 4});
    p.shell->SetCenter({0, 0.5f, 0});
    p.sensor->SetSize({2, 1, 2});
    p.sensor->SetEnabled(true);
    p.car->GetComponent<Rigidbody>()->SetIsKinematic(true);
    p.world.Step(10, test::cStep);
    EXPECT_EQ(stats.shapeBuilds, before.shapeBuilds);
    EXPECT_EQ(stats.bodyReAdds, before.bodyReAdds);
    EXPECT_EQ(stats.movingTreeBuilds, before.movingTreeBuilds);
    EXPECT_EQ(stats.fixedTreeBuilds, before.fixedTreeBuilds);

    // A wider sensor and a shorter shell: new shapes, the same body in Bullet, the same touching pairs.
    p.sensor->SetSize({3, 1, 2});
    // The shell now ends at z = 1.8 instead of 2, still well under the lid, which reaches from
    // -0.5 to 0.5.
    p.shell->SetSize({2, 1, 3.6f});
    p.world.Step(5, test::cStep);
    EXPECT_EQ(stats.shapeBuilds, before.shapeBuilds + 2);
    EXPECT_EQ(stats.bodyReAdds, before.bodyReAdds);
    EXPECT_EQ(p.Count("Crate:TriggerEnter:Sensor"), 1) << "still inside, so no second enter";
    EXPECT_EQ(p.Count("Lid:CollisionEnter:Car"), 1);
    EXPECT_EQ(p.Count("Lid:CollisionExit:Car"), 0);
    eng::RaycastHit hit;
    // x = 1.4 lies outside the old half width of 1 and inside the new one of 1.5.
    ASSERT_TRUE(eng::Physics::Raycast({1.4f, 5, 5}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider, p.sensor) << "the sensor's new edge";
    // z = 1.9 lies between the new end of the shell at 1.8 and the old one at 2, so a shape that
    // was not replaced would still be hit. The ray goes on to the ground, which is why a hit is
    // required.
    ASSERT_TRUE(eng::Physics::Raycast({0, 5, 1.9f}, Vector3::Down(), hit, 10.0f,
                                      eng::Physics::cDefaultRaycastLayers,
                                      eng::QueryTriggerInteraction::Ignore));
    EXPECT_NE(hit.collider, p.shell) << "past the shell's new end";

    // The side of the sensor went from x = 1 to 1.5. Both bodies are kinematic and at rest, so the
    // new size alone has to bring about this enter.
    EXPECT_EQ(p.Count("Walker:TriggerEnter:Sensor"), 1) << "the wider sensor reaches the walker's zone";

    // Shrunk away from the crate and the zone: the overlaps end, and both hear that they did, though
    // nothing moved.
    p.sensor->SetSize({1, 1, 1});
    // The sensor now ends at z = 5.5, short of the crate at 5.7, and at x = 0.5, away from the
    // walker's zone.
    p.world.Step(5, test::cStep);
    EXPECT_EQ(p.Count("Crate:TriggerExit:Sensor"), 1);
    EXPECT_EQ(p.Count("Walker:TriggerExit:Sensor"), 1);
    EXPECT_EQ(stats.bodyReAdds, before.bodyReAdds);

    p.car->GetComponent<Rigidbody>()->SetIsKinematic(false);
    p.world.Step(1, test::cStep);
    EXPECT_EQ(stats.bodyReAdds, before.bodyReAdds + 1)
        << "Bullet keeps dynamic bodies on a list of their own";
}

TEST(PhysicsMembership, AWheelFindsItsBodyAgainWhenTheBodyComesBack) {
    test::TestWorld world;
    Rigidbody* body = nullptr;
    eng::WheelCollider* wheel = nullptr;
    world.Build([&](Scene& s) {
        test::MakeGround(s);
        GameObject* car = test::MakeBox(s, "Car", {0, 1, 0}, {1.8f, 0.5f, 4}, 1000.0f);
        body = car->GetComponent<Rigidbody>();
        GameObject* w = s.CreateGameObject("Wheel", &car->GetTransform());
        w->GetTransform().SetLocalPosition({0.8f, -0.3f, 1.4f});
        wheel = w->AddComponent<eng::WheelCollider>();
        wheel->SetRadius(0.35f);
    });
    world.Step(5, test::cStep);
    EXPECT_EQ(wheel->AttachedRigidbody(), body);
    // The wheel itself is left untouched: it has to let go of the body and find it again through
    // the body's changes alone.
    body->SetEnabled(false);
    world.Step(1, test::cStep);
    EXPECT_EQ(wheel->AttachedRigidbody(), nullptr);
    body->SetEnabled(true);
    world.Step(1, test::cStep);
    EXPECT_EQ(wheel->AttachedRigidbody(), body);
    // Off and on with no step in between, so the world sees both changes at once and the wheel
    // must still end up attached.
    wheel->SetEnabled(false);
    wheel->SetEnabled(true);
    world.Step(1, test::cStep);
    EXPECT_EQ(wheel->AttachedRigidbody(), body);
}

/// Fixed boxes changed from code after a long quiet spell, while cars keep moving: each change is seen at
/// the next step, whether the box itself moved, its parent moved, or it went to another layer. The world
/// looks at its fixed colliders only when one of theirs changed, so each way of changing must tell it.
TEST(PhysicsMembership, AFixedColliderChangedFromCodeAfterAQuietSpellIsSeenAtTheNextStep) {
    constexpr int cHiddenLayer = 9;
    test::TestWorld world;
    GameObject* ground = nullptr;
    GameObject* moved = nullptr;
    GameObject* carried = nullptr;
    GameObject* parent = nullptr;
    GameObject* relayered = nullptr;
    GameObject* car = nullptr;
    world.Build([&](Scene& s) {
        ground = test::MakeGround(s);
        moved = test::MakeBox(s, "Moved", {0, 0.5f, 0}, {1, 1, 1});
        parent = s.CreateGameObject("Holder");
        parent->GetTransform().SetPosition({10, 0, 0});
        carried = test::MakeBox(s, "Carried", {10, 0.5f, 0}, {1, 1, 1});
        // The box was placed at x = 10 before it got its parent, and the check after the quiet
        // spell expects it there still, not at 20.
        carried->GetTransform().SetParent(&parent->GetTransform());
        relayered = test::MakeBox(s, "Relayered", {20, 0.5f, 0}, {1, 1, 1});
        car = test::MakeBox(s, "Car", {0, 0.5f, 30}, {2, 1, 4}, 100.0f);
        car->GetComponent<Rigidbody>()->SetIsKinematic(true);
    });
    // Lives outside the lambda, so the car carries on from where the last call left it and doesn't
    // jump back at the start of each quiet spell.
    float carX = 0.0f;
    // Quiet steps for the fixed boxes; the car moves all the while.
    const auto quiet = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            carX += 0.1f;
            car->GetTransform().SetPosition({carX, 0.5f, 30});
            world.Step(1, test::cStep);
        }
    };
    // Every layer bit but the ninth, so a box moved to the hidden layer drops out of the rays
    // although its collider stays in place.
    const uint32_t visible = ~(1u << cHiddenLayer);
    // Returns the first visible object below a height of 10, or nullptr on a miss. Once a box has
    // gone from a spot, the ground is the expected answer.
    const auto topAt = [&](float x, float z) {
        eng::RaycastHit hit;
        return eng::Physics::Raycast({x, 10, z}, Vector3::Down(), hit, 20.0f, visible) ? hit.gameObject
                                                                                       : nullptr;
    };
    quiet(120);
    ASSERT_EQ(topAt(0, 0), moved);
    ASSERT_EQ(topAt(10, 0), carried);
    ASSERT_EQ(topAt(20, 0), relayered);

    // After `make` and one step, the ground must show at `left` and the object behind `found` at
    // `reached`. For the layer change both are the same spot and the ground is expected at each.
    struct Change {
        const char* name;
        std::function<void()> make;
        Vector3 left;
        Vector3 reached;
        GameObject* const* found;
    };
    const Change changes[] = {
        {"moved itself",
         [&] {
             moved->GetTransform().SetPosition({0, 0.5f, 5});
         },
         {0, 0, 0},
         {0, 0, 5},
         &moved},
        {"moved with its parent",
         [&] {
             parent->GetTransform().SetPosition({10, 0, 5});
         },
         {10, 0, 0},
         {10, 0, 5},
         &carried},
        {"put on a hidden layer",
         [&] { relayered->SetLayer(cHiddenLayer); },
         {20, 0, 0},
         {20, 0, 0},
         &ground},
    };
    for (const Change& c : changes) {
        c.make();
        world.Step(1, test::cStep);
        EXPECT_EQ(topAt(c.left.x, c.left.z), ground) << c.name;
        EXPECT_EQ(topAt(c.reached.x, c.reached.z), *c.found) << c.name;
        // Another quiet spell, so that the next change too comes when the fixed boxes have been at
        // rest and isn't picked up along with this one.
        quiet(10);
    }
}

} // namespace
