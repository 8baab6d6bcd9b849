// Procedural meshes for the shapes the city, the cars and the effects are built from.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace eng {

/// Every shape is centred on its local origin, faces wound clockwise seen from outside, with outward
/// normals (hard on flat faces, smooth on round ones) and uvs in [0, 1].
class PrimitiveMesh {
public:
    /// A box of the given size; 12 triangles.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
    /// A flat rectangle in the XZ plane facing +Y; 2 triangles.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);
    /// An upright cylinder (axis Y) with caps; 4 * segments triangles.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    /// An upright cone, base down, apex up; 2 * segments triangles.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// A UV sphere; 2 * segments * (rings - 1) triangles.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    /// An upright capsule of total height `height` (at least 2 * radius); rings must be even.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                         int rings = 8);
    /// A wedge of the given size whose top slopes up from the -Z edge to the +Z edge; 8 triangles.
    static std::shared_ptr<Mesh> Ramp(const Vector3& size = Vector3::One());
};

} // namespace eng
