// Shape generators. Triangles are added through one helper that turns each to face its normal.
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Generates boxes, planes, cylinders, cones, spheres, capsules and ramps as vertices with normals,
// uvs and indices. Each shape function fills a local Builder, and Finish moves its arrays into a
// new mesh. Shape code may list a triangle's corners in either order, because Triangle compares
// the winding with the vertex normals and flips it if needed, so a wrong normal also turns the
// face. Spheres and capsules share one ring generator; cylinders and cones share the cap.
class Builder {
public:
    // Appends without merging equal positions, so faces that meet at an edge can keep different
    // normals. The normal may have any length, which the cone relies on.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        mVertices.push_back(p);
        mNormals.push_back(n.Normalized());
        mUVs.push_back(uv);
        return static_cast<uint32_t>(mVertices.size() - 1);
    }
    /// Adds a triangle wound clockwise as seen from the side its vertex normals point to.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // For the plane's first triangle the edges are (0, 0, depth) and (width, 0, depth), whose
        // cross product points to +Y like the normals, so the order stays. A negative dot product
        // means the triangle faces the other way, and swapping two corners turns it.
        const Vector3 face = Vector3::Cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        const Vector3 n = mNormals[a] + mNormals[b] + mNormals[c];
        if (Vector3::Dot(face, n) < 0.0f) {
            std::swap(b, c);
        }
        mIndices.insert(mIndices.end(), {a, b, c});
    }
    /// A flat quad of four corners in order around its edge.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& n) {
        const uint32_t ia = Vertex(a, n, {0, 0});
        const uint32_t ib = Vertex(b, n, {0, 1});
        const uint32_t ic = Vertex(c, n, {1, 1});
        const uint32_t id = Vertex(d, n, {1, 0});
        // Both triangles share the diagonal from a to c, so corners that do not follow the edge
        // would overlap or leave a gap.
        Triangle(ia, ib, ic);
        Triangle(ia, ic, id);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // The arrays are moved out, so a Builder serves for one mesh only.
        mesh->SetData(std::move(mVertices), std::move(mNormals), {}, std::move(mUVs), std::move(mIndices));
        return mesh;
    }

private:
    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUVs;
    std::vector<uint32_t> mIndices;
};

// Angle 0 lies on +X and a quarter turn on +Z.
Vector3 Around(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

/// A disc of `segments` triangles at height y facing up or down.
void Cap(Builder& b, float radius, float y, int segments, bool up) {
    const Vector3 n = up ? Vector3::Up() : Vector3::Down();
    // The cap has its own rim vertices: those of the side carry outward normals, which would shade
    // the flat disc as if it were round.
    const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float a0 = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = Mathf::PI * 2.0f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const uint32_t p0 =
            b.Vertex(Around(a0, radius, y), n, {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f});
        const uint32_t p1 =
            b.Vertex(Around(a1, radius, y), n, {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f});
        b.Triangle(centre, p0, p1);
    }
}

/// Rings of a sphere of `radius` whose upper half is raised by `lift` and lower half lowered by it.
std::shared_ptr<Mesh> Rounded(const char* name, float radius, float lift, int segments, int rings) {
    Builder b;
    // Heights run from -(radius + lift) to radius + lift, so dividing by this total and adding 0.5
    // gives a v from 0 at the bottom to 1 at the top.
    const float totalHeight = 2.0f * (radius + lift);
    std::vector<std::vector<uint32_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at the top pole to pi at the bottom, so rings are stored from top to bottom.
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        const float ringY = std::cos(polar) * radius;
        const float ringRadius = std::sin(polar) * radius;
        // Rings exactly at the equator of a capsule are doubled so its straight part has its own band.
        const int copies = (lift > 0.0f && r * 2 == rings) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // On the doubled ring the copy number picks the side, because rounding can give the
            // cosine at the equator either sign. With a lift of 0.5 the copies sit at 0.5 and
            // -0.5.
            const float y =
                ringY + (copies == 2 ? (copy == 0 ? lift : -lift) : (ringY >= 0.0f ? lift : -lift));
            std::vector<uint32_t> ring;
            // One vertex more than there are segments: the last repeats the first position with u
            // = 1, so the texture does not run backwards across the seam.
            for (int s = 0; s <= segments; ++s) {
                const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
                // Taken from the angles rather than the position, so it ignores the lift and still
                // points straight up or down at the poles, where the ring radius is zero.
                const Vector3 n = Around(a, std::sin(polar), std::cos(polar));
                const Vector3 p = Around(a, ringRadius, y);
                ring.push_back(b.Vertex(
                    p, n, {static_cast<float>(s) / static_cast<float>(segments), 0.5f + y / totalHeight}));
            }
            grid.push_back(std::move(ring));
        }
    }
    for (size_t r = 0; r + 1 < grid.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto i = static_cast<size_t>(s);
            const uint32_t a = grid[r][i];
            const uint32_t c = grid[r + 1][i];
            const uint32_t d = grid[r + 1][i + 1];
            const uint32_t e = grid[r][i + 1];
            // The first and last rings are points: one triangle per segment there.
            if (r != 0) {
                // In the top band a and e are the same point, and in the bottom band c and d are,
                // so the skipped triangles would have no area. A sphere of 16 segments and 12
                // rings has 12 bands of 32 triangles less 32, which is 352.
                b.Triangle(a, c, e);
            }
            if (r + 2 != grid.size()) {
                b.Triangle(e, c, d);
            }
        }
    }
    return b.Finish(name);
}

} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes across the face, taken in a cycle: for axis 1 (Y) they are 2 (Z) and 0 (X).
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n;
            n[axis] = sign;
            Vector3 corner[4];
            // The corners walk around the edge the same way for both signs; Triangle turns the
            // faces that come out reversed.
            const float us[4] = {-1, -1, 1, 1};
            const float vs[4] = {-1, 1, 1, -1};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = sign * h[axis];
                corner[k][u] = us[k] * h[u];
                corner[k][v] = vs[k] * h[v];
            }
            b.Quad(corner[0], corner[1], corner[2], corner[3], n);
        }
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth) {
    Builder b;
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    b.Quad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, Vector3::Up());
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    Builder b;
    // Fewer than three segments enclose no area.
    segments = std::max(segments, 3);
    const float top = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float a0 = Mathf::PI * 2.0f * u0;
        const float a1 = Mathf::PI * 2.0f * u1;
        // Neighbouring segments repeat the vertices on their shared edge with the same radial
        // normal, so the side shades smoothly.
        const uint32_t p0 = b.Vertex(Around(a0, radius, -top), Around(a0, 1, 0), {u0, 0});
        const uint32_t p1 = b.Vertex(Around(a0, radius, top), Around(a0, 1, 0), {u0, 1});
        const uint32_t p2 = b.Vertex(Around(a1, radius, top), Around(a1, 1, 0), {u1, 1});
        const uint32_t p3 = b.Vertex(Around(a1, radius, -top), Around(a1, 1, 0), {u1, 0});
        b.Triangle(p0, p1, p2);
        b.Triangle(p0, p2, p3);
    }
    Cap(b, radius, top, segments, true);
    Cap(b, radius, -top, segments, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    const float top = height * 0.5f;
    // The side normal leans up by the slope: perpendicular to the line from the rim to the apex.
    const float slope = radius / std::max(height, 1e-4f);
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float a0 = Mathf::PI * 2.0f * u0;
        const float a1 = Mathf::PI * 2.0f * u1;
        const float am = (a0 + a1) * 0.5f;
        // Each segment has its own apex vertex with the normal of its middle angle, since no
        // single normal fits all sides of the tip.
        const uint32_t apex = b.Vertex({0, top, 0}, Around(am, 1, slope), {(u0 + u1) * 0.5f, 1});
        const uint32_t p0 = b.Vertex(Around(a0, radius, -top), Around(a0, 1, slope), {u0, 0});
        const uint32_t p1 = b.Vertex(Around(a1, radius, -top), Around(a1, 1, slope), {u1, 0});
        b.Triangle(apex, p0, p1);
    }
    Cap(b, radius, -top, segments, false);
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    // Two rings are the least that work: they leave one circle between the poles.
    return Rounded("Sphere", radius, 0.0f, std::max(segments, 3), std::max(rings, 2));
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments, int rings) {
    // Rounds odd counts up, 7 to 8, because only an even count puts a ring on the equator for
    // Rounded to double.
    rings = std::max(2, rings + rings % 2);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius gives 0, and the result is a full sphere taller than asked.
    const float lift = std::max(0.0f, height * 0.5f - radius);
    return Rounded("Capsule", radius, lift, std::max(segments, 3), rings);
}

std::shared_ptr<Mesh> PrimitiveMesh::Ramp(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // Bottom, the high back wall and the slope.
    b.Quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, Vector3::Down());
    b.Quad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, Vector3::Forward());
    // Perpendicular to the slope line (0, size.y, size.z): for a height of 1 and a depth of 2, (0,
    // 2, -1) against (0, 1, 2) gives 0.
    const Vector3 slopeNormal = Vector3(0.0f, size.z, -size.y).Normalized();
    b.Quad({-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, -h.z}, slopeNormal);
    // The triangular sides use the same corner order for both signs, and Triangle flips whichever
    // faces inwards.
    for (float sx : {-1.0f, 1.0f}) {
        const Vector3 n{sx, 0, 0};
        const uint32_t a = b.Vertex({sx * h.x, -h.y, -h.z}, n, {0, 0});
        const uint32_t c = b.Vertex({sx * h.x, -h.y, h.z}, n, {1, 0});
        const uint32_t d = b.Vertex({sx * h.x, h.y, h.z}, n, {1, 1});
        b.Triangle(a, c, d);
    }
    return b.Finish("Ramp");
}

} // namespace eng
