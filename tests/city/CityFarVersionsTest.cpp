// The city's far versions, as the game draws them after its blocks are merged: every piece seen from
// afar takes up the same room as seen up close, so nothing grows, shrinks or moves at the far distance.
#include "tests/city/CityFixture.h"

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatcher.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

using eng::Vector3;

/// The box round the vertices a list of triangles uses.
eng::Bounds BoxOf(const eng::Mesh& mesh, const std::vector<uint32_t>& triangles) {
    Vector3 lo = mesh.Vertices()[triangles.front()];
    Vector3 hi = lo;
    for (const uint32_t i : triangles) {
        lo = Vector3::Min(lo, mesh.Vertices()[i]);
        hi = Vector3::Max(hi, mesh.Vertices()[i]);
    }
    return eng::Bounds::FromMinMax(lo, hi);
}

class CityFarVersions : public CityFixture {};

TEST_F(CityFarVersions, EveryFarVersionSpansTheBoxOfItsNearOneToAPixelAtTheFarDistance) {
    // A pixel at the far distance in the player's 65 degree view on a 720-line screen: 18 cm.
    const float pixel =
        eng::StaticBatcher::cFarDistance * 2.0f * std::tan(32.5f * eng::Mathf::Deg2Rad) / 720.0f;
    std::set<const eng::Mesh*> seen;
    std::set<std::string> kinds;
    int blocks = 0;
    for (eng::MeshRenderer* renderer : eng::MeshRenderer::Active()) {
        const eng::Mesh* mesh = renderer->GetMesh();
        if (mesh == nullptr || mesh->FarTriangles().empty() || !seen.insert(mesh).second) {
            continue;
        }
        const std::string& name = renderer->GetGameObject().Name();
        kinds.insert(name);
        blocks += renderer->GetTransform().Parent() != nullptr &&
                          renderer->GetTransform().Parent()->GetGameObject().Name().rfind("Block ", 0) == 0
                      ? 1
                      : 0;
        const eng::Bounds near = BoxOf(*mesh, mesh->Triangles());
        const eng::Bounds far = BoxOf(*mesh, mesh->FarTriangles());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(far.Min()[axis], near.Min()[axis], pixel) << name << " axis " << axis;
            EXPECT_NEAR(far.Max()[axis], near.Max()[axis], pixel) << name << " axis " << axis;
        }
    }
    // The merged city blocks keep their far versions, and so do the street furniture's meshes.
    EXPECT_GE(blocks, 20);
    for (const char* kind : {"Lamp Post", "Bin", "Bench", "Hydrant", "Terrain", "SeaWall"}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
}

} // namespace
} // namespace test
