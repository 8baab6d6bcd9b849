#include "world/city/PropMeshes.h"

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/PrimitiveMesh.h"
#include "world/city/MeshBuilder.h"

#include <cmath>
#include <memory>

namespace world {

using eng::Color;
using eng::Vector3;

void PropMeshes::Tree(MeshBuilder& b, const Vector3& base, float scale, bool wide) {
    // From far away (where a crown is a dozen pixels across) a tree is drawn with coarser crowns and a
    // three-sided trunk: the same size, colour and place.
    static const std::shared_ptr<eng::Mesh> crown = eng::PrimitiveMesh::Sphere(1.0f, 6, 4);
    static const std::shared_ptr<eng::Mesh> farCrown = eng::PrimitiveMesh::Sphere(1.0f, 5, 3);
    const float shade = 0.85f + 0.15f * std::sin(base.x * 0.7f + base.z * 1.3f);
    const Color leaves(0.3f * shade, 0.52f * shade, 0.22f * shade);
    const eng::Quaternion none = eng::Quaternion::Identity();
    const Color bark(0.4f, 0.3f, 0.2f);
    const float trunkRadius = (wide ? 0.22f : 0.18f) * scale;
    const float trunkHeight = (wide ? 3.0f : 2.6f) * scale;
    for (const bool far : {false, true}) {
        b.SetSeen(far ? MeshBuilder::Seen::Far : MeshBuilder::Seen::Near);
        const eng::Mesh& ball = far ? *farCrown : *crown;
        // The trunk's top is inside the crown.
        b.Prism(base, trunkRadius, trunkHeight, far ? 3 : 5, bark, false);
        if (wide) {
            b.Append(ball,
                     eng::Matrix4x4::TRS(base + Vector3(0.0f, 4.2f * scale, 0.0f), none,
                                         Vector3(2.4f, 2.0f, 2.4f) * scale),
                     leaves * 0.95f);
            continue;
        }
        b.Append(ball,
                 eng::Matrix4x4::TRS(base + Vector3(0.0f, 3.6f * scale, 0.0f), none,
                                     Vector3(1.8f, 1.6f, 1.8f) * scale),
                 leaves);
        b.Append(ball,
                 eng::Matrix4x4::TRS(base + Vector3(0.5f, 4.6f * scale, 0.3f), none,
                                     Vector3(1.1f, 1.0f, 1.1f) * scale),
                 leaves * 1.1f);
    }
    b.SetSeen(MeshBuilder::Seen::Always);
}

void PropMeshes::Bench(MeshBuilder& b, const Vector3& base, float yawDegrees) {
    const Color wood(0.55f, 0.36f, 0.2f);
    const eng::Quaternion turn = eng::Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    b.Box(base + Vector3(0.0f, 0.45f, 0.0f), {1.8f, 0.08f, 0.5f}, yawDegrees, wood);
    b.Box(base + turn * Vector3(0.0f, 0.8f, 0.22f), {1.8f, 0.4f, 0.06f}, yawDegrees, wood);
    for (float s : {-0.75f, 0.75f}) {
        b.Box(base + turn * Vector3(s, 0.22f, 0.0f), {0.08f, 0.44f, 0.45f}, yawDegrees,
              Color(0.2f, 0.2f, 0.22f));
    }
}

} // namespace world
