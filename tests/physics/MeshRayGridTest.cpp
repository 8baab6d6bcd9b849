#include "engine/physics/MeshRayGrid.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

/// Bullet's own answer, kept as the mesh collider keeps it: the first of the nearest crossings it meets.
class FirstNearest : public btTriangleRaycastCallback {
public:
    FirstNearest(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        if (fraction < best) {
            best = fraction;
            bestNormal = normal;
        }
        return best;
    }
    float best = 1.0f;
    btVector3 bestNormal{0, 1, 0};
};

/// Rolling ground on a 2 m lattice with a flat street pressed into it, a kerbed slab on the street, a
/// wall standing across both, and a second flat layer lying exactly on part of the ground: shared edges,
/// shared corners, coplanar twins and upright faces, where an answer can differ by which triangle wins.
struct Ground {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    int Vertex(float x, float y, float z) {
        vertices.insert(vertices.end(), {x, y, z});
        return static_cast<int>(vertices.size() / 3 - 1);
    }
    void Quad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }

    Ground() {
        constexpr int cSide = 30;
        std::vector<int> lattice;
        for (int z = 0; z <= cSide; ++z) {
            for (int x = 0; x <= cSide; ++x) {
                const bool street = x >= 10 && x <= 14;
                const float y = street ? 0.0f : 0.8f * std::sin(0.7f * x) * std::cos(0.45f * z);
                lattice.push_back(Vertex(2.0f * x, y, 2.0f * z));
            }
        }
        const auto at = [&](int x, int z) { return lattice[static_cast<size_t>(z * (cSide + 1) + x)]; };
        for (int z = 0; z < cSide; ++z) {
            for (int x = 0; x < cSide; ++x) {
                Quad(at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
            }
        }
        // A slab 0.15 m high on the street, with its kerb faces.
        const int s0 = Vertex(21, 0.15f, 10), s1 = Vertex(21, 0.15f, 30), s2 = Vertex(27, 0.15f, 30),
                  s3 = Vertex(27, 0.15f, 10);
        const int f0 = Vertex(21, 0, 10), f1 = Vertex(21, 0, 30), f2 = Vertex(27, 0, 30),
                  f3 = Vertex(27, 0, 10);
        Quad(s0, s1, s2, s3);
        Quad(f0, f1, s1, s0);
        Quad(f3, s3, s2, f2);
        // A wall across everything.
        Quad(Vertex(0, -1, 40), Vertex(0, 4, 40), Vertex(60, 4, 40), Vertex(60, -1, 40));
        // The street again, as one big pair of triangles exactly on the lattice's street triangles.
        Quad(Vertex(20, 0, 0), Vertex(20, 0, 60), Vertex(28, 0, 60), Vertex(28, 0, 0));

        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array = std::make_unique<btTriangleIndexVertexArray>();
        array->addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    }
};

struct Ray {
    const char* kind;
    btVector3 from;
    btVector3 to;
};

TEST(MeshRayGrid, AnswersEveryRayExactlyAsTheTreeWalk) {
    Ground ground;
    eng::MeshRayGrid grid;
    grid.Build(ground.vertices, ground.indices, *ground.shape->getOptimizedBvh());
    ASSERT_TRUE(grid.Ready());

    std::mt19937 random(24);
    std::uniform_real_distribution<float> across(-5.0f, 65.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < 4000; ++i) {
        const float x = across(random);
        const float z = across(random);
        // Wheels: short, nearly straight down, some starting right on the surface.
        rays.push_back({"wheel", {x, 1.0f, z}, {x + 0.01f * unit(random), -0.6f, z}});
        // Probes: long, level or nearly, at car height, any heading.
        const float heading = 3.2f * unit(random);
        rays.push_back(
            {"probe",
             {x, 0.5f + 0.5f * unit(random), z},
             {x + 90.0f * std::cos(heading), 0.5f + 0.6f * unit(random), z + 90.0f * std::sin(heading)}});
        // Anything: steep and long, from above or below.
        rays.push_back(
            {"steep", {x, 6.0f * unit(random), z}, {across(random), 6.0f * unit(random), across(random)}});
    }
    // Down through lattice corners and edges, where neighbouring triangles (and the twin layer on the
    // street) are crossed at the same fraction.
    for (int x = 0; x <= 30; ++x) {
        for (int z = 0; z <= 30; z += 3) {
            rays.push_back({"corner", {2.0f * x, 2.0f, 2.0f * z}, {2.0f * x, -2.0f, 2.0f * z}});
            rays.push_back({"edge", {2.0f * x + 1.0f, 2.0f, 2.0f * z}, {2.0f * x + 1.0f, -2.0f, 2.0f * z}});
        }
    }
    // Along the street's surface and into the wall.
    rays.push_back({"grazing", {24, 0, -3}, {24, 0, 63}});
    rays.push_back({"level", {30, 1, 0}, {30, 1, 60}});

    int hits = 0;
    for (const Ray& ray : rays) {
        FirstNearest tree(ray.from, ray.to);
        ground.shape->performRaycast(&tree, ray.from, ray.to);
        float fraction = 1.0f;
        btVector3 normal;
        const bool found = grid.Raycast(ray.from, ray.to, fraction, normal);
        ASSERT_EQ(found, tree.best < 1.0f) << ray.kind << " from " << ray.from.x() << " " << ray.from.z();
        if (found) {
            ++hits;
            // Bit for bit: the same triangle, by the same test.
            ASSERT_EQ(fraction, tree.best) << ray.kind;
            ASSERT_EQ(normal.x(), tree.bestNormal.x()) << ray.kind;
            ASSERT_EQ(normal.y(), tree.bestNormal.y()) << ray.kind;
            ASSERT_EQ(normal.z(), tree.bestNormal.z()) << ray.kind;
        }
    }
    EXPECT_GT(hits, 6000);
}

} // namespace
