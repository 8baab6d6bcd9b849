/*
 * Builds small scenes and checks what rays and overlap spheres report about them: the object, the
 * distance, the normal and the order of results. The first tests share one corridor of three
 * boxes, while the later ones lay out their own scene. Objects are created inside the world's
 * Build callback, which stores raw pointers that the expectations compare against afterwards.
 * Expected values come from plain geometry or, for the field of blocks, from a linear search over
 * recorded bounds. The last test also runs the simulation, so that a fallen crate and a ray must
 * agree on a floor's height.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

using eng::BoxCollider;
using eng::GameObject;
using eng::Physics;
using eng::QueryTriggerInteraction;
using eng::RaycastHit;
using eng::Scene;
using eng::Vector3;

namespace {

// Layer numbers, not masks: a query needs them shifted, so layer 8 becomes the bit 1u << 8 = 256.
constexpr int cWallLayer = 8;
constexpr int cGlassLayer = 9;

/// Along +Z from the origin: a trigger at z = 5, glass (own layer) at z = 10, a wall at z = 20.
struct Corridor {
    test::TestWorld world;
    GameObject* trigger = nullptr;
    GameObject* glass = nullptr;
    GameObject* wall = nullptr;

    // The ray tests rely on the near faces, half a depth before each centre: trigger 5 - 1 = 4,
    // glass 10 - 0.1 = 9.9, wall 20 - 1 = 19. The trigger is given no layer, so neither the glass
    // mask nor the wall mask is meant to find it.
    Corridor() {
        world.Build([&](Scene& s) {
            trigger = test::MakeBox(s, "Trigger", {0, 0, 5}, {2, 2, 2});
            trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
            glass = test::MakeBox(s, "Glass", {0, 0, 10}, {4, 4, 0.2f});
            glass->SetLayer(cGlassLayer);
            wall = test::MakeBox(s, "Wall", {0, 0, 20}, {4, 4, 2});
            wall->SetLayer(cWallLayer);
        });
    }
};

TEST(PhysicsQueries, RaysRespectMasksAndTriggers) {
    Corridor c;
    struct Case {
        const char* name;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        // A pointer to member lets the table name an object without holding a particular corridor;
        // c.*k.expected looks it up in the one built above.
        GameObject* Corridor::*expected;
        float distance;
    };
    // The rows peel the corridor from the front: with everything allowed the trigger answers,
    // without triggers the glass does, and with only the wall's bit set the ray passes both.
    const Case cases[] = {
        {"everything", Physics::cDefaultRaycastLayers, QueryTriggerInteraction::Collide, &Corridor::trigger,
         4.0f},
        {"ignore triggers", Physics::cDefaultRaycastLayers, QueryTriggerInteraction::Ignore, &Corridor::glass,
         9.9f},
        {"walls only", 1u << cWallLayer, QueryTriggerInteraction::Collide, &Corridor::wall, 19.0f},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f, k.mask, k.triggers))
            << k.name;
        EXPECT_EQ(hit.gameObject, c.*k.expected) << k.name;
        EXPECT_NEAR(hit.distance, k.distance, 1e-4f) << k.name;
        // The ray starts at the origin and runs along +Z, so the hit distance is also the z of the
        // hit point.
        EXPECT_EQ(hit.point, Vector3(0, 0, k.distance)) << k.name;
        EXPECT_EQ(hit.normal, Vector3::Back()) << k.name;
        EXPECT_EQ(hit.collider, (c.*k.expected)->GetComponent<BoxCollider>()) << k.name;
    }
    // The mask leaves only the glass, whose face is at 9.9, so a ray of 9 m ends 0.9 m before it.
    // The same mask with a longer ray would hit.
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 9.0f, 1u << cGlassLayer))
        << "too short";
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 100.0f, 1u << 3)) << "empty layer";
}

TEST(PhysicsQueries, ARaySkipsTheColliderItStartsInside) {
    Corridor c;
    RaycastHit hit;
    // The origin lies inside the wall, which spans z = 19 to 21. Looking back, the next solid face
    // is the far side of the glass at z = 10.1.
    ASSERT_TRUE(Physics::Raycast({0, 0, 19.5f}, Vector3::Back(), hit, 100.0f, Physics::cDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject, c.glass) << "the wall around the origin is not reported";
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::Forward(), hit, 100.0f));
    EXPECT_EQ(hit.gameObject, c.glass) << "nor is the trigger";
}

// The corridor's boxes are met at 4, 9.9 and 19 m. The size is asserted first because the indexing
// below would run off a shorter list.
TEST(PhysicsQueries, RaycastAllListsEveryHitNearestFirst) {
    Corridor c;
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::Zero(), Vector3::Forward(), 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, c.trigger);
    EXPECT_EQ(hits[1].gameObject, c.glass);
    EXPECT_EQ(hits[2].gameObject, c.wall);
}

TEST(PhysicsQueries, RaysHitEachShapeOnItsSurface) {
    test::TestWorld world;
    world.Build([&](Scene& s) {
        GameObject* ball = s.CreateGameObject("Ball");
        ball->GetTransform().SetPosition({0, 0, 10});
        ball->AddComponent<eng::SphereCollider>()->SetRadius(2.0f);
        GameObject* pill = s.CreateGameObject("Pill");
        pill->GetTransform().SetPosition({10, 0, 10});
        // The height includes both caps: 4 m puts the tip at y = 2, and the straight side ends at
        // 2 - 0.5 = 1.5. The side ray at y = 1.4 therefore still meets the cylinder, at 10 - 0.5 =
        // 9.5.
        auto* capsule = pill->AddComponent<eng::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(4.0f);
        GameObject* ramp = s.CreateGameObject("Ramp");
        ramp->GetTransform().SetPosition({20, 0, 10});
        // A single upright triangle in the plane z = 10. It is cast at from both sides below, and
        // each time the normal must face the ray's origin, whatever the winding.
        ramp->AddComponent<eng::MeshCollider>()->SetMesh({{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}}, {0, 1, 2});
        GameObject* tilted = test::MakeBox(s, "Tilted", {30, 0, 10}, {2, 2, 2});
        tilted->GetTransform().SetEulerAngles({0, 45, 0});
        // The scale works along the box's own x before the turn, giving a footprint 4 m long and 2
        // m deep.
        tilted->GetTransform().SetLocalScale({2, 1, 1});
        // A thin deck over a slab whose top lies just below it, as a road lies over the ground.
        s.CreateGameObject("Deck")->AddComponent<eng::MeshCollider>()->SetMesh(
            {{35, 0, 5}, {45, 0, 5}, {40, 0, 15}}, {0, 2, 1});
        // The slab's top is at -0.3 + 0.25 = -0.05, just below the deck at y = 0. A ray starting
        // at y = -0.01 is already past the deck and must travel 0.04 down to the slab, while one
        // starting at 0 or 0.01 must stop at the deck.
        test::MakeBox(s, "Slab", {40, -0.3f, 10}, {20, 0.5f, 20});
    });
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 normal;
    };
    // The 4 x 2 footprint turned 45 degrees: the ray through its centre leaves by a long face.
    const float halfDiagonal = 1.0f / 0.70710678f;
    // The long face is 1 m from the centre, and the ray crosses it at 45 degrees, so it enters 1 /
    // cos 45 = 1.414 m before the centre, at about 8.586. The face's normal is turned along with
    // the box and is not simply Back.
    const Vector3 turnedFace = eng::Quaternion::Euler(0, 45, 0) * Vector3::Back();
    const Case cases[] = {
        {"sphere", {0, 0, 0}, Vector3::Forward(), 8.0f, Vector3::Back()},
        {"sphere from above", {0, 10, 10}, Vector3::Down(), 8.0f, Vector3::Up()},
        {"capsule side", {10, 1.4f, 0}, Vector3::Forward(), 9.5f, Vector3::Back()},
        {"capsule cap", {10, 10, 10}, Vector3::Down(), 8.0f, Vector3::Up()},
        {"mesh front", {20, 0, 0}, Vector3::Forward(), 10.0f, Vector3::Back()},
        {"mesh back", {20, 0, 20}, Vector3::Back(), 10.0f, Vector3::Forward()},
        {"scaled, turned box", {30, 0, 0}, Vector3::Forward(), 10.0f - halfDiagonal, turnedFace},
        {"starting on a mesh surface", {40, 0, 9}, Vector3::Down(), 0.0f, Vector3::Up()},
        {"just above a mesh surface", {40, 0.01f, 9}, Vector3::Down(), 0.01f, Vector3::Up()},
        {"just under a mesh surface", {40, -0.01f, 9}, Vector3::Down(), 0.04f, Vector3::Up()},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(k.origin, k.direction, hit, 100.0f)) << k.name;
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f) << k.name;
        // The length of the difference bounds the error in direction and in length together, which
        // leaves room for rounding in the turned normal.
        EXPECT_LT((hit.normal - k.normal).Magnitude(), 1e-4f) << k.name;
    }
}

TEST(PhysicsQueries, OverlapSphereFindsWhatItTouchesOnTheMask) {
    test::TestWorld world;
    GameObject* near = nullptr;
    GameObject* edge = nullptr;
    GameObject* other = nullptr;
    GameObject* zone = nullptr;
    world.Build([&](Scene& s) {
        near = test::MakeBox(s, "Near", {1, 0, 0}, {1, 1, 1}, 1.0f);
        // The body is there to have a moving collider among the static ones; without gravity it
        // stays where the expected overlap needs it.
        near->GetComponent<eng::Rigidbody>()->SetUseGravity(false);
        // With a sphere of radius 4, this box's near face at 4.4 - 0.5 = 3.9 is just inside, and
        // the next one's at 5.1 - 0.5 = 4.6 is just outside.
        edge = test::MakeBox(s, "Edge", {0, 0, 4.4f}, {1, 1, 1});
        test::MakeBox(s, "Far", {0, 0, 4.6f + 0.5f}, {1, 1, 1});
        other = test::MakeBox(s, "Other", {-2, 0, 0}, {1, 1, 1});
        other->SetLayer(cWallLayer);
        zone = test::MakeBox(s, "Zone", {0, 3, 0}, {1, 1, 1});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    });
    // Keeps the order in which the colliders were found, so the comparisons below check order as
    // well as content.
    const auto names = [](const std::vector<eng::Collider*>& found) {
        std::vector<std::string> out;
        for (const eng::Collider* c : found) {
            out.push_back(c->GetGameObject().Name());
        }
        return out;
    };
    using Names = std::vector<std::string>;
    // The expected order is that of creation, not of distance: Edge starts 3.9 m away, yet it
    // comes before Other at 1.5 m.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::Zero(), 4.0f)), (Names{"Near", "Edge", "Other", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::Zero(), 4.0f, 1u << cWallLayer)), (Names{"Other"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::Zero(), 4.0f, eng::LayerMask::cEverything,
                                           QueryTriggerInteraction::Ignore)),
              (Names{"Near", "Edge", "Other"}));
    std::vector<eng::Collider*> reused;
    // The small sphere lies wholly inside the zone, so being contained counts as touching even
    // though no surface is crossed. The return value is the number of colliders put in the list.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 3, 0}, 0.1f, reused), 1);
    EXPECT_EQ(reused.front()->GetGameObject().Name(), "Zone");
}

/// A wide ground with a long wall and a grid of small blocks on it, as a city has: rays down and level
/// rays find what a search of every box finds, and a sphere on bare ground touches the ground. The
/// ground and the wall span most of the scene, which the query tree keeps beside its nodes.
TEST(PhysicsQueries, RaysFindTheGroundAndWhatStandsOnIt) {
    // The bounds are written down separately from the collider, so the search below doesn't depend
    // on the physics it checks.
    struct Block {
        Vector3 lo;
        Vector3 hi;
        GameObject* object;
    };
    test::TestWorld world;
    std::vector<Block> blocks;
    GameObject* ground = nullptr;
    world.Build([&](Scene& s) {
        ground = test::MakeGround(s);
        blocks.push_back(
            {{-90, 0, 60}, {90, 3, 61}, test::MakeBox(s, "Wall", {0, 1.5f, 60.5f}, {180, 3, 1})});
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                // Heights run from 1 to 5 m in a mixed pattern: i = 1, j = 2 gives 13 % 5 = 3, so
                // 4 m. Half the height as the centre's y stands each block on the ground.
                const float height = 1.0f + static_cast<float>((i * 7 + j * 3) % 5);
                const Vector3 centre(-55.0f + 10.0f * i, 0.5f * height, -55.0f + 10.0f * j);
                const Vector3 size(4.0f, height, 4.0f);
                blocks.push_back(
                    {centre - size * 0.5f, centre + size * 0.5f, test::MakeBox(s, "Block", centre, size)});
            }
        }
    });
    world.Step();
    // Strict at both ends, so a sample exactly on a face counts as outside.
    const auto inside = [](float v, float lo, float hi) { return v > lo && v < hi; };
    for (float x = -62.0f; x <= 62.0f; x += 1.7f) {
        for (float z = -62.0f; z <= 66.0f; z += 2.3f) {
            // Straight down from above everything.
            GameObject* expected = ground;
            // The ground's top is the starting value, so it remains the answer where no block
            // covers the sample; otherwise the highest covering block wins.
            float top = 0.0f;
            for (const Block& b : blocks) {
                if (inside(x, b.lo.x, b.hi.x) && inside(z, b.lo.z, b.hi.z) && b.hi.y > top) {
                    expected = b.object;
                    top = b.hi.y;
                }
            }
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 20, z}, Vector3::Down(), hit, 50.0f)) << x << " " << z;
            EXPECT_EQ(hit.gameObject, expected) << "down at " << x << " " << z;
            // Rays start at y = 20, so a block 4 m high must be met after 16 m and bare ground
            // after 20 m.
            EXPECT_NEAR(hit.distance, 20.0f - top, 1e-3f) << "down at " << x << " " << z;
            // Level along +x at knee height: the first block ahead, or nothing.
            GameObject* ahead = nullptr;
            float nearest = 500.0f;
            for (const Block& b : blocks) {
                // A block must begin beyond x, which leaves out one that surrounds the origin,
                // since a ray doesn't report the collider it starts in. Height needs no test: the
                // ray runs at 0.5 m and the lowest block is 1 m high.
                if (inside(z, b.lo.z, b.hi.z) && b.hi.x > x && b.lo.x - x < nearest && b.lo.x > x) {
                    ahead = b.object;
                    nearest = b.lo.x - x;
                }
            }
            const bool found = Physics::Raycast({x, 0.5f, z}, Vector3::Right(), hit, 500.0f);
            // The hit is reused from the downward ray, so it is read only when this cast found
            // something.
            EXPECT_EQ(found ? hit.gameObject : nullptr, ahead) << "level at " << x << " " << z;
        }
    }
    // The point is beyond the blocks and the wall but on the 200 m ground; the sphere reaches down
    // to y = -0.3, through the top at 0.
    const std::vector<eng::Collider*> touching = Physics::OverlapSphere({80, 0.2f, -80}, 0.5f);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(&touching.front()->GetGameObject(), ground);
}

} // namespace

// A mesh floor holds what falls on it and answers rays, as made, after its triangles are replaced by a
// higher floor, and after its object is scaled: the world's shape and the collider's own queries use one
// tree, which must follow every rebuild.
TEST(MeshColliderQuery, FloorHoldsAndAnswersRaysAfterRebuilds) {
    struct Case {
        const char* name;
        float raise;
        float scale;
        // The expected height is (1 + raise) * scale, as the triangles start at y = 1: raising by
        // 2 gives 3, doubling the scale gives 2.
        float top;
    };
    const Case cases[] = {
        {"as made", 0.0f, 1.0f, 1.0f},
        {"triangles replaced", 2.0f, 1.0f, 3.0f},
        {"object scaled", 0.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        GameObject* floor = nullptr;
        GameObject* crate = nullptr;
        const auto quad = [](float y) {
            return std::vector<Vector3>{{-20, y, -20}, {20, y, -20}, {20, y, 20}, {-20, y, 20}};
        };
        world.Build([&](Scene& s) {
            floor = s.CreateGameObject("Floor");
            floor->AddComponent<eng::MeshCollider>()->SetMesh(quad(1.0f), {0, 2, 1, 0, 3, 2});
        });
        // These steps put the first mesh into the running world, so that what follows is a change
        // to a live collider and not its first set-up.
        world.Step(2, test::cStep);
        floor->GetComponent<eng::MeshCollider>()->SetMesh(quad(1.0f + c.raise), {0, 2, 1, 0, 3, 2});
        floor->GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
        world.Step(2, test::cStep);
        // The crate is added only after the change, above the highest floor. It and the ray below
        // both stand on the line x = z, the edge the two triangles share, so a gap along that seam
        // would show.
        crate = test::MakeBox(world.GetScene(), "Crate", {3, 8, 3}, {1, 1, 1}, 1.0f);
        // Three seconds: even the longest fall, 6.5 m from the crate's underside to the floor at
        // 1, takes about 1.2 s, and the rest is for settling.
        world.Step(150, test::cStep);
        EXPECT_NEAR(crate->GetTransform().Position().y, c.top + 0.5f, 0.05f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-5, 20, -5}, Vector3::Down(), hit, 100.0f));
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
    }
}
