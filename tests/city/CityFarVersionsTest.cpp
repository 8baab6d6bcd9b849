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
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

/// Edges used by one triangle only: the rim of a surface, and the sides of its cracks.
std::set<std::pair<uint32_t, uint32_t>> RimEdges(const std::vector<uint32_t>& triangles) {
    std::map<std::pair<uint32_t, uint32_t>, int> uses;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = triangles[i + static_cast<size_t>(k)];
            const uint32_t b = triangles[i + static_cast<size_t>((k + 1) % 3)];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::set<std::pair<uint32_t, uint32_t>> rim;
    for (const auto& [edge, count] : uses) {
        if (count == 1) {
            rim.insert(edge);
        }
    }
    return rim;
}

class CityFarVersions : public CityFixture {};

// The far and distant ground are coarser grids in places: where a coarse piece meets finer ones, a crack
// would open where their edge bends through a point the coarse edge leaves out, and the sky would show
// through it. So the rim of each coarse version must be the near ground's rim: its edges, or runs of them
// along a line through the left-out points.
TEST_F(CityFarVersions, TheFarAndDistantGroundHaveNoCracks) {
    const eng::Mesh* ground = nullptr;
    for (eng::MeshRenderer* renderer : eng::MeshRenderer::Active()) {
        if (renderer->GetGameObject().Name() == "Terrain") {
            ground = renderer->GetMesh();
        }
    }
    ASSERT_NE(ground, nullptr);
    ASSERT_FALSE(ground->FarTriangles().empty());
    ASSERT_FALSE(ground->DistantTriangles().empty());
    // The grid's points by their place in plan.
    std::map<std::pair<float, float>, uint32_t> at;
    float step = 1e9f;
    for (uint32_t i = 0; i < ground->Vertices().size(); ++i) {
        const Vector3& p = ground->Vertices()[i];
        at[{p.x, p.z}] = i;
        const Vector3& first = ground->Vertices()[0];
        if (p.x != first.x) {
            step = std::min(step, std::fabs(p.x - first.x));
        }
    }
    const auto nearRim = RimEdges(ground->Triangles());
    const auto onNearRim = [&](uint32_t a, uint32_t b) {
        return nearRim.count({std::min(a, b), std::max(a, b)}) == 1;
    };
    for (const auto* level : {&ground->FarTriangles(), &ground->DistantTriangles()}) {
        int cracks = 0;
        for (const auto& [a, b] : RimEdges(*level)) {
            const Vector3 pa = ground->Vertices()[a];
            const Vector3 pb = ground->Vertices()[b];
            const int steps = static_cast<int>(
                std::lround(std::max(std::fabs(pb.x - pa.x), std::fabs(pb.z - pa.z)) / step));
            bool joined = steps > 0;
            uint32_t from = a;
            for (int k = 1; k <= steps && joined; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                const auto next = at.find({pa.x + (pb.x - pa.x) * t, pa.z + (pb.z - pa.z) * t});
                joined = next != at.end() && onNearRim(from, next->second);
                from = joined ? next->second : from;
            }
            cracks += joined ? 0 : 1;
        }
        EXPECT_EQ(cracks, 0) << (level == &ground->FarTriangles() ? "far" : "distant");
    }
}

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
        // The distant version, to a pixel at the distant distance.
        if (!mesh->DistantTriangles().empty()) {
            const float wider =
                pixel * eng::StaticBatcher::cDistantDistance / eng::StaticBatcher::cFarDistance;
            const eng::Bounds distant = BoxOf(*mesh, mesh->DistantTriangles());
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(distant.Min()[axis], near.Min()[axis], wider) << name << " distant axis " << axis;
                EXPECT_NEAR(distant.Max()[axis], near.Max()[axis], wider) << name << " distant axis " << axis;
            }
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
