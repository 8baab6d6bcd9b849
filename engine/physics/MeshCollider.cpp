/*
 * Turns a triangle mesh into a Bullet shape for the world and answers local ray and sphere queries
 * against the triangles themselves. Setters only store the input and mark the shape as changed;
 * BuildShape then scales the vertices and makes the triangle array, the query shape with its tree,
 * the ray grid and the world's shape, each resting on the ones before it. Queries use the grid or
 * the query shape, not the world's shape, so a convex collider is still queried by its triangles.
 * Without a valid mesh there is no query shape, and the queries find nothing.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshRayGrid.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace eng {

namespace {

/// How far behind its origin a ray starts its triangle search, so that a ray starting on a triangle's
/// plane (where the triangle test sees no crossing) still meets that triangle, at distance 0.
constexpr float cSurfaceTolerance = 1e-4f;

/// Keeps the nearest triangle hit and shortens the ray to it.
class NearestTriangle : public btTriangleRaycastCallback {
public:
    NearestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    // The returned fraction becomes the callback's new limit, so triangles farther along the ray
    // are dropped early. A `best` still at 1 means that nothing was hit.
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        if (fraction < best) {
            best = fraction;
            bestNormal = normal;
        }
        return best;
    }
    btScalar best = 1.0f;
    btVector3 bestNormal{0, 1, 0};
};

// Finds which part of the triangle is nearest by testing corners and edges in turn, and falls
// through to the face when none of them claims the point. The dot products d1 to d6 place the
// point along ab and ac as seen from each corner, and later tests reuse earlier ones.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = Vector3::Dot(ab, ap);
    const float d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp);
    const float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0): d1 is 4, d3 is -12 and vc is -64, so the
    // answer lies 4/16 of the way along ab, at (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp);
    const float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Here va, vb and vc are all in proportion to the weights of the corners. In the same triangle
    // p (1,1,5) gives 128, 64 and 64, hence (1,1,0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

/// Looks for any triangle within a sphere.
class SphereTouch : public btTriangleCallback {
public:
    SphereTouch(const Vector3& center, float radius) : mCenter(center), mRadiusSq(radius * radius) {}
    // Compares squared distances to spare a root, and a triangle that just touches the sphere
    // counts. After the first touch the remaining triangles cost only the flag test.
    void processTriangle(btVector3* t, int, int) override {
        if (!touched &&
            (ClosestOnTriangle(mCenter, FromBt(t[0]), FromBt(t[1]), FromBt(t[2])) - mCenter).SqrMagnitude() <=
                mRadiusSq) {
            touched = true;
        }
    }
    bool touched = false;

private:
    Vector3 mCenter;
    float mRadiusSq;
};

} // namespace

// The grid exists from the start, so BuildShape can clear it without a null check.
MeshCollider::MeshCollider() : mRayGrid(std::make_unique<MeshRayGrid>()) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    // Drops a trailing partial triangle: 8 indices become 6.
    mIndices.resize(mIndices.size() / 3 * 3);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == mConvex) {
        return;
    }
    mConvex = convex;
    ShapeChanged();
}

btCollisionShape* MeshCollider::BuildShape(const Vector3& scale) {
    // Released from user to used: the query shape reads mArray, which in turn points into mScaled.
    mRayGrid->Clear();
    mQueryShape.reset();
    mArray.reset();
    mScaled.clear();
    Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 hi = -lo;
    for (const Vector3& v : mVertices) {
        // The scale is baked into the vertices, so a new object scale needs a new build.
        const Vector3 s = Vector3::Scale(v, scale);
        mScaled.insert(mScaled.end(), {s.x, s.y, s.z});
        lo = Vector3::Min(lo, s);
        hi = Vector3::Max(hi, s);
    }
    // The empty test is needed because all_of is true for an empty list. One index out of range
    // rejects the whole mesh, since Bullet would read vertices through it unchecked.
    const bool valid = !mIndices.empty() && std::all_of(mIndices.begin(), mIndices.end(), [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < mVertices.size();
    });
    if (!valid) {
        mVolume = 0.0f;
        return new btEmptyShape();
    }
    const Vector3 size = hi - lo;
    // The bounding box stands in for the mesh's volume. The 1 mm floor keeps a flat mesh from
    // weighing nothing: 10 by 0 by 10 m gives 0.1.
    mVolume = Mathf::Max(size.x, 1e-3f) * Mathf::Max(size.y, 1e-3f) * Mathf::Max(size.z, 1e-3f);
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mIndices.size() / 3);
    // Bullet reads the indices and vertices in place through these pointers, which is why the
    // scaled copy is kept in a member.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mVertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mScaled.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mArray = std::make_unique<btTriangleIndexVertexArray>();
    mArray->addIndexedMesh(part, PHY_INTEGER);
    mQueryShape = std::make_unique<btBvhTriangleMeshShape>(mArray.get(), true);
    mRayGrid->Build(mScaled, mIndices, *mQueryShape->getOptimizedBvh());
    if (mConvex) {
        // The hull serves the world's contacts only, and holds its own copy of the points.
        auto* hull =
            new btConvexHullShape(mScaled.data(), static_cast<int>(mVertices.size()), 3 * sizeof(float));
        hull->optimizeConvexHull();
        return hull;
    }
    // The world's shape walks the query shape's tree: one build of the tree instead of two. The tree
    // lives as long as this collider, as the triangles it indexes do.
    auto* shape = new btBvhTriangleMeshShape(mArray.get(), true, false);
    shape->setOptimizedBvh(mQueryShape->getOptimizedBvh());
    return shape;
}

bool MeshCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                                float& distance, Vector3& normal) const {
    if (!mQueryShape) {
        return false;
    }
    // The ray is lengthened backwards only; its end stays at maxDistance from the real origin.
    const btVector3 from = ToBt(origin - direction * cSurfaceTolerance);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    float fraction = 1.0f;
    btVector3 faceNormal;
    if (mRayGrid->Ready()) {
        if (!mRayGrid->Raycast(from, to, fraction, faceNormal)) {
            return false;
        }
    } else {
        NearestTriangle callback(from, to);
        mQueryShape->performRaycast(&callback, from, to);
        if (callback.best >= 1.0f) {
            return false;
        }
        fraction = callback.best;
        faceNormal = callback.bestNormal;
    }
    // Converts the fraction of the lengthened ray back to a distance from the real origin: with
    // maxDistance 10, a fraction of 0.5 gives 4.99995. A hit in the added stretch would come out
    // negative and becomes 0.
    distance = std::max(0.0f, fraction * (maxDistance + cSurfaceTolerance) - cSurfaceTolerance);
    normal = FromBt(faceNormal.normalized());
    return true;
}

bool MeshCollider::OverlapsSphereLocal(const Vector3& center, float radius) const {
    if (!mQueryShape) {
        return false;
    }
    SphereTouch touch(center, radius);
    const Vector3 r{radius, radius, radius};
    // The box only gathers candidates; its corners reach beyond the sphere, so SphereTouch makes
    // the exact test.
    mQueryShape->processAllTriangles(&touch, ToBt(center - r), ToBt(center + r));
    return touch.touched;
}

// The mesh counts as a bare surface, so no point is inside it, whether convex or not.
bool MeshCollider::ContainsLocal(const Vector3&) const {
    return false;
}

float MeshCollider::Volume() const {
    return mVolume;
}

} // namespace eng
