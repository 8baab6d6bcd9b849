// The edge of the land: the sea wall stops whatever moves towards the sea, at any height a car, a walker
// or the helicopter can reach, and the land inside it is dry ground all the way round.
#include "tests/city/CityFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "world/city/CityTerrain.h"
#include "world/city/SeaWall.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

using eng::Vector3;
using world::CityTerrain;
using world::SeaWall;

// Probes the edge of the land from the inside. ShorePoints goes along the four sides and pairs
// each point with the direction out to sea; its points carry no real height, so the tests first
// find the ground there with the fixture's Down. One test checks that ground, the next casts rays
// outwards from several heights above it, and the last drives solid bodies at the west side. That
// last test adds objects to the fixture's world and destroys each before making the next.
class SeaWallInCity : public CityFixture {};

/// Points on the land just inside each side, every 40 m, with the way out to sea.
struct Shore {
    Vector3 inside;
    Vector3 out;
};

// West and south are the low ends of x and z, so the inset is added there and subtracted on the
// east and north sides. A larger inset gives points further inland. Both loops begin 5 m in from a
// corner and stop at least 5 m short of the next.
std::vector<Shore> ShorePoints(float inset) {
    std::vector<Shore> points;
    for (float z = SeaWall::cSouth + 5.0f; z < SeaWall::cNorth - 5.0f; z += 40.0f) {
        points.push_back({{SeaWall::cWest + inset, 0.0f, z}, Vector3::Left()});
        points.push_back({{SeaWall::cEast - inset, 0.0f, z}, Vector3::Right()});
    }
    for (float x = SeaWall::cWest + 5.0f; x < SeaWall::cEast - 5.0f; x += 40.0f) {
        points.push_back({{x, 0.0f, SeaWall::cSouth + inset}, Vector3::Back()});
        points.push_back({{x, 0.0f, SeaWall::cNorth - inset}, Vector3::Forward()});
    }
    return points;
}

TEST_F(SeaWallInCity, TheLandInsideTheWallIsDryGroundAllRound) {
    for (const Shore& shore : ShorePoints(3.0f)) {
        eng::RaycastHit ground;
        ASSERT_TRUE(Down(shore.inside.x, shore.inside.z, ground, 190.0f)) << shore.inside;
        // Anything standing on the shore would be met before the terrain, so the name check also
        // demands that the strip is bare at these points.
        EXPECT_EQ(ground.gameObject->Name(), "Terrain") << shore.inside;
        EXPECT_GT(ground.point.y, CityTerrain::cSeaLevel + 0.3f) << shore.inside;
    }
}

TEST_F(SeaWallInCity, FromTheGroundToAboveTheHelicoptersCeilingTheWallStopsTheWayOut) {
    // Half a metre inside the wall's face: from the ground up to where no helicopter climbs.
    for (const Shore& shore : ShorePoints(0.5f)) {
        eng::RaycastHit ground;
        ASSERT_TRUE(Down(shore.inside.x, shore.inside.z, ground, 190.0f)) << shore.inside;
        std::vector<float> heights = {ground.point.y + 0.5f, ground.point.y + 1.0f, ground.point.y + 2.5f};
        for (float y : {60.0f, 150.0f, 320.0f}) {
            // A fixed height is used only if it lies above the highest one measured from the
            // ground, so no ray starts inside a hill. With the ground at 60, the 60 is dropped and
            // 150 and 320 stay.
            if (y > ground.point.y + 2.5f) {
                heights.push_back(y);
            }
        }
        for (float y : heights) {
            const Vector3 from(shore.inside.x, y, shore.inside.z);
            eng::RaycastHit hit;
            // From half a metre inside the face, a 2 m ray reaches 1.5 m beyond it. Triggers are
            // ignored because they would stop nobody.
            ASSERT_TRUE(eng::Physics::Raycast(from, shore.out, hit, 2.0f, eng::Physics::cDefaultRaycastLayers,
                                              eng::QueryTriggerInteraction::Ignore))
                << "open to the sea from " << from;
            EXPECT_EQ(hit.gameObject->Name(), "SeaWall") << from;
        }
    }
}

// Each body starts 20 m from the west side and is watched for two seconds. Unhindered, the car at
// 45 would cover 90 m and the helicopter at 40 would cover 80 m, so without a wall they would end
// far out at sea.
TEST_F(SeaWallInCity, ACarOrAHelicopterDrivenHardAtTheWallStaysOnTheLand) {
    struct Case {
        const char* what;
        Vector3 size;
        float mass;
        float height;
        float speed;
    };
    const Case cases[] = {
        {"a car at full speed", {1.9f, 1.4f, 4.4f}, 1200.0f, 0.6f, 45.0f},
        {"the helicopter low", {1.7f, 1.6f, 3.6f}, 1500.0f, 12.0f, 40.0f},
        {"the helicopter high", {1.7f, 1.6f, 3.6f}, 1500.0f, 250.0f, 40.0f},
    };
    eng::Scene& scene = sWorld->GetScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::RaycastHit ground;
        ASSERT_TRUE(Down(SeaWall::cWest + 20.0f, 10.0f, ground, 190.0f));
        eng::GameObject* body = scene.CreateGameObject("Runaway");
        body->GetTransform().SetPosition(ground.point + Vector3(0.0f, c.height, 0.0f));
        body->AddComponent<eng::BoxCollider>()->SetSize(c.size);
        auto* rigid = body->AddComponent<eng::Rigidbody>();
        rigid->SetMass(c.mass);
        // Without gravity the body keeps its height and meets the wall at the level the case
        // names.
        rigid->SetUseGravity(false);
        // At these speeds a body covers a long way between two physics steps, so its path is
        // tested as well as its end positions.
        rigid->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        sWorld->Step(1);
        rigid->SetVelocity(Vector3(-c.speed, 0.0f, 0.0f));
        sWorld->StepSeconds(2.0f);
        EXPECT_GT(body->GetTransform().Position().x, SeaWall::cWest);
        eng::Object::Destroy(body);
        // The step lets the destruction take effect before the next case looks for the ground at
        // the same spot.
        sWorld->Step(1);
    }
}

} // namespace
} // namespace test
