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
    // three-sided trunk of the same size, colour and place: the far crown is widened so that its side view
    // covers as much as the near one's (its rings sit at a height where the near ball is narrower), and the
    // trunk so that it is as wide on average over the directions it is seen from. From further still
    // (six or seven pixels across) the crown is a six-sided double cone, grown to the same side view
    // within a pixel of the near ball's box.
    struct Level {
        MeshBuilder::Seen seen;
        std::shared_ptr<eng::Mesh> ball;
        Vector3 widen;
        int trunkSides;
        float trunkWidth;
    };
    static const Level levels[] = {
        {MeshBuilder::Seen::Near, eng::PrimitiveMesh::Sphere(1.0f, 6, 4), Vector3::One(), 5, 1.0f},
        {MeshBuilder::Seen::FarOnly,
         eng::PrimitiveMesh::Sphere(1.0f, 6, 3),
         {1.0887f, 1.0f, 1.0887f},
         3,
         1.131f},
        {MeshBuilder::Seen::Distant, eng::PrimitiveMesh::Sphere(1.0f, 6, 2), {1.2f, 1.18f, 1.2f}, 3, 1.131f},
    };
    const float shade = 0.85f + 0.15f * std::sin(base.x * 0.7f + base.z * 1.3f);
    const Color leaves(0.3f * shade, 0.52f * shade, 0.22f * shade);
    const eng::Quaternion none = eng::Quaternion::Identity();
    const Color bark(0.4f, 0.3f, 0.2f);
    const float trunkRadius = (wide ? 0.22f : 0.18f) * scale;
    const float trunkHeight = (wide ? 3.0f : 2.6f) * scale;
    for (const Level& level : levels) {
        b.SetSeen(level.seen);
        const eng::Mesh& ball = *level.ball;
        const Vector3& widen = level.widen;
        const auto ballAt = [&](const Vector3& centre, const Vector3& size, const Color& color) {
            b.Append(ball, eng::Matrix4x4::TRS(centre, none, Vector3::Scale(size, widen) * scale), color);
        };
        // The trunk's top is inside the crown.
        b.Prism(base, trunkRadius * level.trunkWidth, trunkHeight, level.trunkSides, bark, false);
        if (wide) {
            ballAt(base + Vector3(0.0f, 4.2f * scale, 0.0f), {2.4f, 2.0f, 2.4f}, leaves * 0.95f);
            continue;
        }
        ballAt(base + Vector3(0.0f, 3.6f * scale, 0.0f), {1.8f, 1.6f, 1.8f}, leaves);
        ballAt(base + Vector3(0.5f, 4.6f * scale, 0.3f), {1.1f, 1.0f, 1.1f}, leaves * 1.1f);
    }
    b.SetSeen(MeshBuilder::Seen::Always);
}

void PropMeshes::Bench(MeshBuilder& b, const Vector3& base, float yawDegrees) {
    const Color wood(0.55f, 0.36f, 0.2f);
    const eng::Quaternion turn = eng::Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    b.Box(base + Vector3(0.0f, 0.45f, 0.0f), {1.8f, 0.08f, 0.5f}, yawDegrees, wood);
    b.Box(base + turn * Vector3(0.0f, 0.8f, 0.22f), {1.8f, 0.4f, 0.06f}, yawDegrees, wood);
    const Color iron(0.2f, 0.2f, 0.22f);
    for (float s : {-0.75f, 0.75f}) {
        const Vector3 centre = base + turn * Vector3(s, 0.22f, 0.0f);
        b.SetSeen(MeshBuilder::Seen::Near);
        b.Box(centre, {0.08f, 0.44f, 0.45f}, yawDegrees, iron);
        // From afar a leg 8 cm thick is its two flat sides; its top is inside the seat.
        b.SetSeen(MeshBuilder::Seen::Far);
        const Vector3 up(0.0f, 0.22f, 0.0f);
        const Vector3 deep = turn * Vector3(0.0f, 0.0f, 0.225f);
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 n = turn * Vector3(side, 0.0f, 0.0f);
            const Vector3 c = centre + n * 0.04f;
            b.Quad(c - deep - up, c - deep + up, c + deep + up, c + deep - up, n, iron);
        }
    }
    b.SetSeen(MeshBuilder::Seen::Always);
}

} // namespace world
