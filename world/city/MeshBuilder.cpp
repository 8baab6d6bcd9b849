/*
 * Gathers vertices in four parallel arrays and triangles in three index lists, one for each
 * viewing range, and packs them into a mesh. The shapes come down to Vertex, which hands out an
 * index, and Triangle, which fixes the winding and picks the lists by the current seen setting.
 * That setting must be made before the triangles it is meant for. Finish passes on the extra lists
 * only when some triangle has made them differ.
 */
#include "world/city/MeshBuilder.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace world {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

uint32_t MeshBuilder::Vertex(const Vector3& p, const Vector3& n, const Color& c, const Vector2& uv) {
    mVertices.push_back(p);
    mNormals.push_back(n);
    mColors.push_back(c);
    mUVs.push_back(uv);
    return static_cast<uint32_t>(mVertices.size() - 1);
}

// The order of the three indices is free: if the cross product of the edges points away from the
// summed vertex normals, b and c trade places. The vertices must already be added, with normals
// that lean to the visible side.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = Vector3::Cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
    // The test is for an exact zero, so a very thin sliver is kept. Leaving here also skips the
    // split flags.
    if (face.x == 0.0f && face.y == 0.0f && face.z == 0.0f) {
        return;
    }
    if (Vector3::Dot(face, mNormals[a] + mNormals[b] + mNormals[c]) < 0.0f) {
        std::swap(b, c);
    }
    const bool near = mSeen == Seen::Always || mSeen == Seen::Near || mSeen == Seen::NearAndFar;
    const bool far =
        mSeen == Seen::Always || mSeen == Seen::Far || mSeen == Seen::NearAndFar || mSeen == Seen::FarOnly;
    const bool distant = mSeen == Seen::Always || mSeen == Seen::Far || mSeen == Seen::Distant;
    // Once set, the flags stay set. Near sets only mSplit, as far and distant are both false;
    // NearAndFar sets only mDistantSplit.
    mSplit = mSplit || near != far;
    mDistantSplit = mDistantSplit || far != distant;
    if (near) {
        mIndices.insert(mIndices.end(), {a, b, c});
    }
    if (far) {
        mFarIndices.insert(mFarIndices.end(), {a, b, c});
    }
    if (distant) {
        mDistantIndices.insert(mDistantIndices.end(), {a, b, c});
    }
}

// Cuts the same length off each list, which is right only if the last triangles went into all
// three. Triangles left out for having no area must not be counted, and count must not exceed what
// the lists hold, as the unsigned subtraction would wrap.
void MeshBuilder::DropLastTriangles(int count) {
    const auto n = static_cast<size_t>(3 * count);
    mIndices.resize(mIndices.size() - n);
    mFarIndices.resize(mFarIndices.size() - n);
    mDistantIndices.resize(mDistantIndices.size() - n);
}

// Adds four vertices of its own, so neighbouring quads keep hard edges and separate colours. The
// corners may go round either way, because Triangle turns both halves.
void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector3& normal, const Color& color, const UvRect& uv) {
    const uint32_t ia = Vertex(a, normal, color, uv.At(0, 0));
    const uint32_t ib = Vertex(b, normal, color, uv.At(0, 1));
    const uint32_t ic = Vertex(c, normal, color, uv.At(1, 1));
    const uint32_t id = Vertex(d, normal, color, uv.At(1, 0));
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector3& normal, const Color& color) {
    Quad(a, b, c, d, normal, color, mPlain);
}

void MeshBuilder::Box(const Vector3& centre, const Vector3& size, const Color& color, bool bottom) {
    const Vector3 h = size * 0.5f;
    const float x0 = centre.x - h.x;
    const float x1 = centre.x + h.x;
    const float y0 = centre.y - h.y;
    const float y1 = centre.y + h.y;
    const float z0 = centre.z - h.z;
    const float z1 = centre.z + h.z;
    Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, Vector3::Up(), color);
    Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, Vector3::Back(), color);
    Quad({x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, Vector3::Forward(), color);
    Quad({x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, Vector3::Left(), color);
    Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, Vector3::Right(), color);
    if (bottom) {
        Quad({x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, Vector3::Down(), color);
    }
}

// Corners are picked by signs of -1 or 1 and turned about the centre, not the world origin. There
// is no bottom face.
void MeshBuilder::Box(const Vector3& centre, const Vector3& size, float yawDegrees, const Color& color) {
    const eng::Quaternion turn = eng::Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    const Vector3 h = size * 0.5f;
    const auto corner = [&](float sx, float sy, float sz) {
        return centre + turn * Vector3(sx * h.x, sy * h.y, sz * h.z);
    };
    const Vector3 right = turn * Vector3::Right();
    const Vector3 forward = turn * Vector3::Forward();
    Quad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), Vector3::Up(), color);
    Quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), -forward, color);
    Quad(corner(-1, -1, 1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, -1, 1), forward, color);
    Quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(-1, -1, 1), -right, color);
    Quad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), right, color);
}

// The radius reaches the corners, not the middle of the faces: with 4 sides and radius 1, each
// face is about 1.41 wide. Side normals are taken at the corners, so light runs smoothly round the
// prism.
void MeshBuilder::Prism(const Vector3& base, float radius, float height, int sides, const Color& color,
                        bool cap) {
    const Vector2 uv = mPlain.At(0.5f, 0.5f);
    const float step = 2.0f * eng::Mathf::PI / static_cast<float>(sides);
    const uint32_t top = Vertex(base + Vector3(0, height, 0), Vector3::Up(), color, uv);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const Vector3 d0(std::cos(a0), 0, std::sin(a0));
        const Vector3 d1(std::cos(a1), 0, std::sin(a1));
        const uint32_t b0 = Vertex(base + d0 * radius, d0, color, uv);
        const uint32_t b1 = Vertex(base + d1 * radius, d1, color, uv);
        const uint32_t t0 = Vertex(base + d0 * radius + Vector3(0, height, 0), d0, color, uv);
        const uint32_t t1 = Vertex(base + d1 * radius + Vector3(0, height, 0), d1, color, uv);
        Triangle(b0, t0, t1);
        Triangle(b0, t1, b1);
        if (!cap) {
            continue;
        }
        // The cap needs its own vertices, because the rim ones point outwards and these must point
        // up.
        const uint32_t c0 = Vertex(base + d0 * radius + Vector3(0, height, 0), Vector3::Up(), color, uv);
        const uint32_t c1 = Vertex(base + d1 * radius + Vector3(0, height, 0), Vector3::Up(), color, uv);
        Triangle(top, c0, c1);
    }
}

void MeshBuilder::Cone(const Vector3& base, float radius, float height, int sides, const Color& color) {
    const Vector2 uv = mPlain.At(0.5f, 0.5f);
    const float step = 2.0f * eng::Mathf::PI / static_cast<float>(sides);
    // Tilts the normals to stand square to the slant: for radius 1 and height 2 the slope is 0.5,
    // and (1, 0.5) is at right angles to (-1, 2). Height must not be zero.
    const float slope = radius / height;
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const float am = a0 + 0.5f * step;
        const Vector3 d0(std::cos(a0), 0, std::sin(a0));
        const Vector3 d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 dm(std::cos(am), 0, std::sin(am));
        const uint32_t b0 = Vertex(base + d0 * radius, (d0 + Vector3(0, slope, 0)).Normalized(), color, uv);
        const uint32_t b1 = Vertex(base + d1 * radius, (d1 + Vector3(0, slope, 0)).Normalized(), color, uv);
        const uint32_t tip =
            Vertex(base + Vector3(0, height, 0), (dm + Vector3(0, slope, 0)).Normalized(), color, uv);
        Triangle(b0, tip, b1);
    }
}

void MeshBuilder::TiledWall(const Vector3& a, const Vector3& b, float height, const Vector3& normal,
                            const Color& color, const UvRect& tile, float tileWidth, float tileHeight) {
    const Vector3 along = b - a;
    const float length = along.Magnitude();
    const Vector3 dir = along * (1.0f / length);
    // Tiles that don't fit are cut, not squeezed: a length of 10 with tileWidth 4 gives 4, 4 and
    // 2, and the last takes half the tile's u range. The 0.01 margin avoids slivers from rounding.
    // Both tile sizes must be above zero for the loops to end.
    for (float y = 0.0f; y < height - 0.01f; y += tileHeight) {
        const float y1 = std::min(height, y + tileHeight);
        const float t1 = (y1 - y) / tileHeight;
        for (float s = 0.0f; s < length - 0.01f; s += tileWidth) {
            const float s1 = std::min(length, s + tileWidth);
            const float f1 = (s1 - s) / tileWidth;
            const UvRect part{tile.u0, tile.v0, tile.u0 + (tile.u1 - tile.u0) * f1,
                              tile.v0 + (tile.v1 - tile.v0) * t1};
            const Vector3 p0 = a + dir * s;
            const Vector3 p1 = a + dir * s1;
            Quad(p0 + Vector3(0, y, 0), p0 + Vector3(0, y1, 0), p1 + Vector3(0, y1, 0), p1 + Vector3(0, y, 0),
                 normal, color, part);
        }
    }
}

void MeshBuilder::Append(const eng::Mesh& mesh, const eng::Matrix4x4& transform, const Color& color) {
    // The inverse transpose keeps normals square to their faces under uneven scaling, so the
    // matrix must be invertible.
    const eng::Matrix4x4 normalMatrix = transform.Inverse().Transpose();
    const auto base = static_cast<uint32_t>(mVertices.size());
    const Vector2 uv = mPlain.At(0.5f, 0.5f);
    for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
        const Vector3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3::Up();
        Vertex(transform.MultiplyPoint3x4(mesh.Vertices()[i]), normalMatrix.MultiplyVector(n).Normalized(),
               color, uv);
    }
    const auto& tris = mesh.Triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Triangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
    }
}

std::shared_ptr<eng::Mesh> MeshBuilder::Finish(const std::string& name) const {
    auto mesh = std::make_shared<eng::Mesh>(name);
    mesh->SetData(mVertices, mNormals, mColors, mUVs, mIndices);
    // The far list goes along even when only the distant one differs, so a mesh with distant
    // triangles has far ones too.
    if (mSplit || mDistantSplit) {
        mesh->SetFarTriangles(mFarIndices);
    }
    if (mDistantSplit) {
        mesh->SetDistantTriangles(mDistantIndices);
    }
    return mesh;
}

std::vector<int> MeshBuilder::IndicesForCollider() const {
    return {mIndices.begin(), mIndices.end()};
}

} // namespace world
