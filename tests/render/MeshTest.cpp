// Primitive shapes and mesh combining: counts, facing and placement.
#include "engine/render/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using eng::Mesh;
using eng::PrimitiveMesh;
using eng::Vector3;

/// Every triangle's winding must agree with its vertex normals, and every normal must point away from
/// the shape's centre (all primitives are convex) and be of unit length.
void ExpectFacesOutward(const Mesh& mesh, const std::string& name) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& t = mesh.Triangles();
    // The loop below uses vertex indices to read normals, so both lists must be equally long. A
    // failure here leaves this helper but not the test that called it.
    ASSERT_EQ(n.size(), v.size()) << name;
    const Vector3 centre = mesh.GetBounds().center;
    int wrong = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // For corners (0,0,0), (0,0,1), (1,0,0), clockwise from above, this gives (0,1,0),
        // pointing up. A triangle without area gives zero and is counted as wrong by the <= below.
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 average = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        const Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // Flat shapes have their centre in the plane of their triangles, so the second product is
        // zero there; the small negative limit keeps rounding from failing them.
        if (Vector3::Dot(face, average) <= 0.0f || Vector3::Dot(centroid - centre, average) < -1e-4f) {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << name << ": triangles facing inwards or against their normals";
    for (const Vector3& normal : n) {
        EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f) << name;
    }
}

TEST(MeshTest, PrimitivesHaveTheirTriangleCountsSizesAndOutwardFaces) {
    // The counts follow from the shapes. A cylinder with 16 sides has 32 side triangles and 16 on
    // each cap, 64 in all. A sphere of 16 by 12 has 10 full rings and two pole rings with half as
    // many triangles, 16 x (20 + 2) = 352. A ramp has two triangular ends and three quads, which
    // makes 8.
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        int triangles;
        Vector3 size;
    };
    const Case cases[] = {
        {"box", PrimitiveMesh::Box({2, 3, 4}), 12, {2, 3, 4}},
        {"plane", PrimitiveMesh::Plane(10, 6), 2, {10, 0, 6}},
        {"cylinder", PrimitiveMesh::Cylinder(0.5f, 2, 16), 64, {1, 2, 1}},
        {"cone", PrimitiveMesh::Cone(1, 3, 12), 24, {2, 3, 2}},
        {"sphere", PrimitiveMesh::Sphere(0.5f, 16, 12), 2 * 16 * 11, {1, 1, 1}},
        {"capsule", PrimitiveMesh::Capsule(0.5f, 3, 16, 8), 2 * 16 * 8, {1, 3, 1}},
        {"ramp", PrimitiveMesh::Ramp({2, 1, 4}), 8, {2, 1, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh->TriangleCount(), c.triangles) << c.name;
        // Round shapes reach their full size because their segment counts are multiples of four,
        // which puts vertices on both the x and z axes. Six segments would reach only 0.866 of the
        // radius on one of them.
        const Vector3 size = c.mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
        // The origin is in the middle of each shape's bounds, for the cone and the ramp as well,
        // not at the base.
        EXPECT_TRUE(c.mesh->GetBounds().center == Vector3::Zero()) << c.name;
        ExpectFacesOutward(*c.mesh, c.name);
    }
}

TEST(MeshTest, RampRisesTowardsPlusZ) {
    const auto ramp = PrimitiveMesh::Ramp({1, 1, 1});
    for (const Vector3& p : ramp->Vertices()) {
        if (p.y > 0.0f) {
            EXPECT_GT(p.z, 0.0f) << "the high edge is at +Z";
        }
    }
}

TEST(MeshTest, CombiningPlacesEachPieceAndSkipsMissingMeshes) {
    const std::shared_ptr<const Mesh> box = PrimitiveMesh::Box();
    const eng::Matrix4x4 left = eng::Matrix4x4::TRS({-5, 0, 0}, eng::Quaternion::Identity(), Vector3::One());
    // The box is doubled in height around y = 1 and so spans 0 to 2; the quarter turn leaves its
    // square footprint unchanged. This piece sets the maximum of the combined bounds, and the left
    // one sets the minimum.
    const eng::Matrix4x4 right = eng::Matrix4x4::TRS({5, 1, 0}, eng::Quaternion::Euler(0, 90, 0), {1, 2, 1});
    Mesh combined;
    // The null mesh stands between the two real ones, so skipping it must not disturb the index
    // offset of the piece that follows.
    combined.CombineMeshes({{box, left}, {nullptr, eng::Matrix4x4::Identity()}, {box, right}});

    EXPECT_EQ(combined.VertexCount(), 2 * box->VertexCount());
    EXPECT_EQ(combined.TriangleCount(), 2 * box->TriangleCount());
    EXPECT_TRUE(combined.GetBounds().Min() == Vector3(-5.5f, -0.5f, -0.5f));
    EXPECT_TRUE(combined.GetBounds().Max() == Vector3(5.5f, 2.0f, 0.5f));
    // The second piece's indices point at its own vertices, not the first piece's.
    for (size_t i = combined.Triangles().size() / 2; i < combined.Triangles().size(); ++i) {
        EXPECT_GE(combined.Triangles()[i], static_cast<uint32_t>(box->VertexCount()));
    }
}

TEST(MeshTest, CombiningThroughAMirrorKeepsFacesOutward) {
    // Both shapes have slanted faces. Stretching z by 2 tilts their normals and changes their
    // length, which would not show on a box with its faces along the axes.
    const std::shared_ptr<const Mesh> pieces[] = {PrimitiveMesh::Ramp(), PrimitiveMesh::Cone()};
    for (const auto& piece : pieces) {
        Mesh combined;
        // The scale's product is -2, and a negative one reverses the winding, so combining has to
        // swap the corner order to keep the faces outward.
        combined.CombineMeshes(
            {{piece, eng::Matrix4x4::TRS({0, 0, 0}, eng::Quaternion::Identity(), {-1, 1, 2})}});
        ExpectFacesOutward(combined, "mirrored " + piece->Name());
    }
}

// A merge of scenery (a city block) keeps its pieces' far and distant versions: the far list is each
// piece's far triangles, or its own where it has none, pointing at that piece's vertices and wound as its
// near ones; the distant list likewise.
TEST(MeshTest, CombiningKeepsThePiecesFarVersions) {
    auto detailed = std::make_shared<Mesh>("Detailed");
    detailed->SetData({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                      std::vector<Vector3>(7, Vector3::Back()), {}, {}, {0, 1, 2, 0, 2, 3});
    detailed->SetFarTriangles({4, 5, 6});
    detailed->SetDistantTriangles({0, 2, 3});
    const std::shared_ptr<const Mesh> plain = PrimitiveMesh::Box();
    const eng::Matrix4x4 here = eng::Matrix4x4::Identity();
    const eng::Matrix4x4 mirror = eng::Matrix4x4::TRS({3, 0, 0}, eng::Quaternion::Identity(), {-1, 1, 1});

    Mesh combined;
    combined.CombineMeshes({{plain, here}, {detailed, mirror}});
    const auto boxVertices = static_cast<uint32_t>(plain->VertexCount());
    std::vector<uint32_t> expected = plain->Triangles();
    // The mirrored piece's far triangle, turned so that it still faces out.
    for (const uint32_t i : {4u, 6u, 5u}) {
        expected.push_back(boxVertices + i);
    }
    EXPECT_EQ(combined.FarTriangles(), expected);
    EXPECT_EQ(combined.TriangleCount(), plain->TriangleCount() + 2);
    // From further still: the plain piece (with no far or distant version) as it is, the other's own.
    std::vector<uint32_t> distant = plain->Triangles();
    for (const uint32_t i : {0u, 3u, 2u}) {
        distant.push_back(boxVertices + i);
    }
    EXPECT_EQ(combined.DistantTriangles(), distant);

    Mesh withoutFar;
    withoutFar.CombineMeshes({{plain, here}, {plain, mirror}});
    EXPECT_TRUE(withoutFar.FarTriangles().empty());
    EXPECT_TRUE(withoutFar.DistantTriangles().empty());
    EXPECT_EQ(withoutFar.FarMesh(), nullptr);
}

// The far version as a mesh of its own holds only the vertices its triangles use, and follows edits.
TEST(MeshTest, FarMeshHoldsOnlyTheFarTrianglesAndFollowsEdits) {
    Mesh mesh("Sign");
    mesh.SetData({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 0, 0}, {5, 2, 0}, {7, 0, 0}}, {},
                 {eng::Color::Red(), eng::Color::Red(), eng::Color::Red(), eng::Color::Red(),
                  eng::Color::Blue(), eng::Color::Blue(), eng::Color::Blue()},
                 {}, {0, 1, 2, 0, 2, 3});
    mesh.SetFarTriangles({4, 5, 6});
    const Mesh* far = mesh.FarMesh();
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Triangles(), (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(far->VertexCount(), 3);
    EXPECT_TRUE(far->Vertices()[1] == Vector3(5, 2, 0));
    EXPECT_TRUE(far->Colors()[2] == eng::Color::Blue());
    EXPECT_TRUE(far->Normals()[0] == Vector3::Up()) << "missing normals read as up";

    mesh.SetFarTriangles({0, 1, 2, 4, 5, 6});
    ASSERT_EQ(mesh.FarMesh(), far) << "the same mesh, refreshed";
    EXPECT_EQ(far->TriangleCount(), 2);
    EXPECT_EQ(far->VertexCount(), 6);
    mesh.SetFarTriangles({});
    EXPECT_EQ(mesh.FarMesh(), nullptr);
}

TEST(MeshTest, EditsBumpTheVersionAndRecomputeBounds) {
    Mesh mesh;
    EXPECT_TRUE(mesh.GetBounds().IsEmpty());
    const uint64_t before = mesh.Version();
    // The corners span 0 to 2 in x, 0 to 3 in y and -1 to 0 in z, which gives the size checked
    // below without an explicit call to update the bounds.
    mesh.SetVertices({{0, 0, 0}, {2, 1, 0}, {0, 3, -1}});
    mesh.SetTriangles({0, 1, 2});
    EXPECT_GT(mesh.Version(), before);
    EXPECT_TRUE(mesh.GetBounds().Size() == Vector3(2, 3, 1));
    // Needs the triangles set above, because normals come from the faces. Until then the mesh has
    // none, and the helper's size check would fail.
    mesh.RecalculateNormals();
    ExpectFacesOutward(mesh, "single triangle");
}

} // namespace
