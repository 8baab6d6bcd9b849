// A collider made of triangles: static level geometry, or a convex hull on a moving body.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace eng {

class MeshRayGrid;

/// Triangles in the object's local space (three indices per triangle). Static or kinematic objects use
/// the exact triangles; with `convex` set the shape is their convex hull, as dynamic bodies need. Rays
/// hit both faces of a triangle.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Replaces the triangles; the shape is rebuilt at the next step.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return mVertices; }
    const std::vector<int>& Indices() const { return mIndices; }
    bool Convex() const { return mConvex; }
    void SetConvex(bool convex);

private:
    btCollisionShape* BuildShape(const Vector3& scale) override;
    bool RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                      Vector3& normal) const override;
    bool OverlapsSphereLocal(const Vector3& center, float radius) const override;
    bool ContainsLocal(const Vector3& point) const override;
    float Volume() const override;

    std::vector<Vector3> mVertices;
    std::vector<int> mIndices;
    std::vector<float> mScaled;
    std::unique_ptr<btTriangleIndexVertexArray> mArray;
    std::unique_ptr<btBvhTriangleMeshShape> mQueryShape;
    /// Answers rays as mQueryShape's tree would, for meshes big enough to gain from it.
    std::unique_ptr<MeshRayGrid> mRayGrid;
    float mVolume = 0.0f;
    bool mConvex = false;
};

} // namespace eng
