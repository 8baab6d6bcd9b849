// The built city against its plan: named roots, buildings, the road surface the traffic snaps to, the
// hill, and the spots handed to the gameplay builder.
#include "tests/city/CityFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/StreetProp.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

namespace test {
namespace {

using eng::Vector3;
using world::CityPlan;

// Holds the finished city against its plan by casting rays down into it, reading the named objects
// and comparing heights and places with CityPlan. The world and the references to its parts come
// from the fixture as sWorld and sRefs, and the tests here only read them, so none depends on
// another having run. Most walk a list of planned places and ask NameBelow or Down what lies there
// and how high it is. Where a loop could pass by finding nothing, a minimum count stands beside
// it.
class CityLayout : public CityFixture {};

TEST_F(CityLayout, RootsAreNamedWhereTheGameLooksForThem) {
    eng::Scene& scene = sWorld->GetScene();
    // The pointers that are used further down are asserted and not just expected, so a missing
    // root ends the test before it is dereferenced.
    ASSERT_NE(scene.Find("City"), nullptr);
    eng::GameObject* terrain = scene.Find("Terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_NE(terrain->GetComponent<eng::MeshCollider>(), nullptr);
    eng::GameObject* roads = scene.Find("Roads");
    ASSERT_NE(roads, nullptr);
    EXPECT_NE(roads->GetComponent<eng::MeshCollider>(), nullptr)
        << "the traffic snaps to colliders named Roads";
    int pieces = 0;
    for (eng::Transform* child : roads->GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Road") {
            ++pieces;
            EXPECT_NE(child->GetGameObject().GetComponent<eng::Collider>(), nullptr);
        }
    }
    // Without this count the loop above would pass on a city whose Roads has no child named "Road"
    // at all.
    EXPECT_GT(pieces, 25);
    // The references handed to the gameplay builder must be the very objects a search by name
    // finds, not others of the same kind.
    EXPECT_EQ(sRefs.terrain.Get(), terrain);
    EXPECT_EQ(sRefs.roads.Get(), roads);
    EXPECT_NE(sRefs.sun.Get(), nullptr);
}

TEST_F(CityLayout, EveryBuildingIsSolidOnTheBuildingLayerAndOffTheStreets) {
    int buildings = 0;
    for (eng::Transform* child : sRefs.buildings->GetTransform().Children()) {
        eng::GameObject& go = child->GetGameObject();
        // The layer is checked before the name, so it holds for children that are not called
        // "Building" too; the footprint check below is for buildings alone.
        EXPECT_EQ(go.Layer(), world::GameLayers::Building) << go.Name();
        if (go.Name() != "Building") {
            continue;
        }
        ++buildings;
        auto* box = go.GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const eng::Bounds bounds = box->GetBounds();
        // Nine points cover the footprint: its corners, the middles of its sides and its centre. A
        // box from x 10 to 20 is tried at 10, 15 and 20, so a street could slip between the points
        // only if it were narrower than half the side.
        for (float fx : {0.0f, 0.5f, 1.0f}) {
            for (float fz : {0.0f, 0.5f, 1.0f}) {
                const float x = bounds.Min().x + fx * (bounds.Max().x - bounds.Min().x);
                const float z = bounds.Min().z + fz * (bounds.Max().z - bounds.Min().z);
                EXPECT_FALSE(CityPlan::OnStreet(x, z)) << "building reaches the street at " << x << ", " << z;
            }
        }
    }
    // At least as many as planned: extra buildings are allowed, and an empty root fails here
    // although the loop had nothing to object to.
    EXPECT_GE(buildings, static_cast<int>(CityPlan::Get().Buildings().size()));
}

TEST_F(CityLayout, EveryLaneNodeSnapsOntoTheRoadsAtItsHeight) {
    for (const world::LaneNode& node : CityPlan::Get().LaneNodes()) {
        float y = 0.0f;
        const std::string name = NameBelow(node.position, 10.0f, &y);
        // The name comes first and ends the test when wrong, because a height taken from another
        // object would say nothing about the road.
        ASSERT_EQ(name, "Roads") << "at " << node.position;
        EXPECT_NEAR(y, CityPlan::RoadHeight(node.position.x, node.position.z), 0.05f)
            << "at " << node.position;
    }
}

TEST_F(CityLayout, GroundUnderTheHillRoadFollowsItsHeight) {
    const float x = CityPlan::cRoadLines[0];
    // The sweep starts 6 units before the hill and ends up to 6 past it, so the joins with the
    // road at both ends are measured as well as the slope.
    for (float z = CityPlan::cHillFromZ - 6.0f; z <= CityPlan::cHillToZ + 6.0f; z += 3.7f) {
        for (float dx : {-4.0f, 0.0f, 4.0f}) {
            eng::RaycastHit hit;
            ASSERT_TRUE(Down(x + dx, z, hit)) << z;
            EXPECT_NEAR(hit.point.y, CityPlan::RoadHeight(x + dx, z), 0.05f) << "at z " << z;
        }
        // The sidewalks ride the hill a kerb higher (beyond its ends the cross streets begin).
        if (z < CityPlan::cHillFromZ - 3.0f || z > CityPlan::cHillToZ + 3.0f) {
            continue;
        }
        eng::RaycastHit side;
        ASSERT_TRUE(Down(x + 7.5f, z, side));
        // 7.5 units from the road's middle the sidewalk lies 0.15 above the road's height. The
        // tolerance of 0.05 is smaller than that kerb, so a sidewalk level with the road fails.
        EXPECT_NEAR(side.point.y, CityPlan::RoadHeight(x + 7.5f, z) + 0.15f, 0.05f) << "at z " << z;
    }
}

TEST_F(CityLayout, SpotsStandOnWalkableGroundOutsideWalls) {
    struct Spot {
        const char* what;
        Vector3 at;
    };
    // The labels serve only the failure messages; each position must be at ground height, since it
    // is compared with the surface found below it.
    std::vector<Spot> spots = {
        {"helipad", sRefs.helipadCentre},          {"garage door", sRefs.garage.outsideZone},
        {"garage inside", sRefs.garage.inside},    {"garage exit", sRefs.garage.insideZone},
        {"garage out", sRefs.garage.outside},      {"gun store door", sRefs.gunStore.outsideZone},
        {"gun store in", sRefs.gunStore.inside},   {"gun store exit", sRefs.gunStore.insideZone},
        {"gun store out", sRefs.gunStore.outside}, {"firing spot", sRefs.rangeFiringSpot},
        {"stunts enter", sRefs.stuntsEnter},       {"stunt finish", sRefs.stuntFinish},
    };
    for (size_t k = 0; k < 3; ++k) {
        spots.push_back({"buy car", sRefs.buyCarSpots[k]});
        spots.push_back({"buy weapon", sRefs.buyWeaponSpots[k]});
        spots.push_back({"ramp base", sRefs.ramps[k].base});
    }
    for (size_t k = 0; k < 5; ++k) {
        spots.push_back({"house door", sRefs.houseDoors[k]});
        spots.push_back({"house start", sRefs.houseStarts[k]});
    }
    for (const Spot& spot : spots) {
        float y = 0.0f;
        // The search starts 1 unit above the spot, so ground lying slightly higher than the spot
        // is still met from above and shows up as a height error.
        const std::string below = NameBelow(spot.at + Vector3(0.0f, 1.0f, 0.0f), 3.0f, &y);
        EXPECT_THAT(below, ::testing::AnyOf("Road", "Roads")) << spot.what << " at " << spot.at;
        EXPECT_NEAR(y, spot.at.y, 0.05f) << spot.what;
        // Nothing solid where a person stands (a body 1.8 high).
        for (float h : {0.8f, 1.5f}) {
            // Spheres of radius 0.4 at 0.8 and 1.5 reach from 0.4 to 1.9 above the spot and
            // overlap between 1.1 and 1.2. The lowest point stays clear of the ground, which would
            // otherwise count as a hit, and triggers are ignored because a zone may lie on the
            // spot itself.
            EXPECT_FALSE(eng::Physics::CheckSphere(spot.at + Vector3(0.0f, h, 0.0f), 0.4f,
                                                   eng::LayerMask::cEverything,
                                                   eng::QueryTriggerInteraction::Ignore))
                << spot.what << " at " << h;
        }
    }
}

TEST_F(CityLayout, RampsRiseToTheirTopsAndTheJumpZonesFloatPastThem) {
    for (size_t k = 0; k < 3; ++k) {
        const world::RampSpot& ramp = sRefs.ramps[k];
        EXPECT_GT(ramp.top.z, ramp.base.z);
        float y = 0.0f;
        // Halfway between base and top the surface must be the ramp and lie at least 0.3 from
        // either height. With a base at 0 and a top at 2, anything between 0.3 and 1.7 passes, but
        // a flat block as high as the top does not.
        EXPECT_EQ(NameBelow(Vector3::Lerp(ramp.base, ramp.top, 0.5f) + Vector3(0, 5, 0), 10.0f, &y), "Ramp");
        EXPECT_GT(y, ramp.base.y + 0.3f);
        EXPECT_LT(y, ramp.top.y - 0.3f);
        EXPECT_GT(ramp.reward.y, ramp.top.y);
        if (k > 0) {
            EXPECT_GT(ramp.top.y, sRefs.ramps[k - 1].top.y) << "ramps are ordered by height";
        }
    }
}

TEST_F(CityLayout, TheMountainTrackIsAClosedDrivableLoopEastOfTheCity) {
    const std::vector<Vector3>& track = sRefs.mountainTrack;
    ASSERT_GT(track.size(), 50u);
    float highest = 0.0f;
    for (size_t k = 0; k < track.size(); ++k) {
        const Vector3& p = track[k];
        // The remainder pairs the last point with the first, so the closing stretch is held to the
        // same limits: with 60 points, point 59 is followed by point 0.
        const Vector3& next = track[(k + 1) % track.size()];
        EXPECT_GT(p.x, 320.0f);
        EXPECT_LT(Vector3::Distance(p, next), 20.0f) << "gap after point " << k;
        // The climb is divided by the sloping distance, so 3 units up over 10 units of track is
        // the limit. Two equal neighbouring points give 0/0, which is not a number and fails the
        // comparison as well.
        EXPECT_LT(std::fabs(next.y - p.y) / Vector3::Distance(p, next), 0.3f)
            << "too steep after point " << k;
        float y = 0.0f;
        EXPECT_EQ(NameBelow(p + Vector3(0.0f, 2.0f, 0.0f), 5.0f, &y), "DirtTrack") << "at " << p;
        EXPECT_NEAR(y, p.y, 0.3f);
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest, 15.0f) << "the loop climbs into the mountains";
    ASSERT_FALSE(sRefs.mountainSpur.empty());
    // The spur's first point lies beside the street, so the check looks 4 units to the west of it.
    EXPECT_TRUE(CityPlan::OnStreet(sRefs.mountainSpur.front().x - 4.0f, sRefs.mountainSpur.front().z))
        << "the spur starts at the ring road";
}

TEST_F(CityLayout, StaticLooksAreMergedIntoAFewMeshes) {
    int staticRenderers = 0;
    // The furniture a car can knock over moves, so it is drawn instanced, one shared mesh per kind.
    std::set<const eng::Mesh*> furniture;
    for (eng::MeshRenderer* renderer : eng::MeshRenderer::Active()) {
        const eng::GameObject& go = renderer->GetGameObject();
        if (go.GetComponent<game::StreetProp>() != nullptr) {
            EXPECT_FALSE(renderer->IsStatic()) << go.Name();
            // The set holds mesh addresses, so props sharing a mesh count once. If each prop
            // carried its own copy, the size would grow past the four expected below.
            furniture.insert(go.GetComponent<eng::MeshFilter>()->GetMesh().get());
            continue;
        }
        EXPECT_TRUE(renderer->IsStatic()) << go.Name();
        ++staticRenderers;
    }
    EXPECT_GT(staticRenderers, 10);
    // The upper bound is what shows the merging; the lower one above keeps an almost empty city
    // from passing.
    EXPECT_LE(staticRenderers, 90);
    EXPECT_EQ(furniture.size(), 4u) << "lamp posts, bins, benches and hydrants";
}

} // namespace
} // namespace test
