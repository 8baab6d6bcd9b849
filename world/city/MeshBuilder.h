// Grows one mesh out of boxes, quads and prisms, each with its own colour and texture area.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace world {

/// A rectangle of the city's texture atlas in uv units (v = 0 at the bottom of the picture).
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    /// The point at fractions (s, t) across the rectangle.
    eng::Vector2 At(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

/// Collects geometry for one merged mesh. Every face is wound clockwise seen from its normal side.
class MeshBuilder {
public:
    /// From how far the next triangles are seen: fine detail only near, its flat stand-in only far (from
    /// the far distance on, distant included). A second stand-in for beyond the distant distance is
    /// Distant, and what it replaces is NearAndFar (the fine detail) or FarOnly (the first stand-in).
    enum class Seen { Always, Near, Far, NearAndFar, FarOnly, Distant };

    /// Where untextured pieces sample the atlas (a white texel).
    explicit MeshBuilder(const UvRect& plain) : mPlain(plain) {}

    /// A flat quad through four corners in order around its edge, uvs (0,0) (0,1) (1,1) (1,0) of `uv`.
    void Quad(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Vector3& d,
              const eng::Vector3& normal, const eng::Color& color, const UvRect& uv);
    /// A plain-coloured quad.
    void Quad(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Vector3& d,
              const eng::Vector3& normal, const eng::Color& color);
    /// An axis-aligned box around `centre`; `bottom` false leaves out the face that rests on the ground.
    void Box(const eng::Vector3& centre, const eng::Vector3& size, const eng::Color& color,
             bool bottom = false);
    /// A box turned by `yawDegrees` about the vertical axis.
    void Box(const eng::Vector3& centre, const eng::Vector3& size, float yawDegrees, const eng::Color& color);
    /// An upright prism of `sides` faces (a cylinder when many) standing on `base`, with a top cap unless
    /// `cap` is false (its top hidden inside something).
    void Prism(const eng::Vector3& base, float radius, float height, int sides, const eng::Color& color,
               bool cap = true);
    /// A cone standing on `base`.
    void Cone(const eng::Vector3& base, float radius, float height, int sides, const eng::Color& color);
    /// A wall from `a` to `b` (ground points) of `height`, facing `normal`, its texture repeated every
    /// `tileWidth` x `tileHeight` metres from the wall's bottom-left corner.
    void TiledWall(const eng::Vector3& a, const eng::Vector3& b, float height, const eng::Vector3& normal,
                   const eng::Color& color, const UvRect& tile, float tileWidth, float tileHeight);
    /// Another mesh's triangles placed by a matrix and tinted.
    void Append(const eng::Mesh& mesh, const eng::Matrix4x4& transform, const eng::Color& color);

    /// Where the triangles added from now on are drawn (Always until changed).
    void SetSeen(Seen seen) { mSeen = seen; }

    bool Empty() const { return mIndices.empty() && mFarIndices.empty() && mDistantIndices.empty(); }
    const std::vector<eng::Vector3>& Vertices() const { return mVertices; }
    const std::vector<uint32_t>& Indices() const { return mIndices; }
    /// The collected geometry as a new mesh (the builder keeps its data), with its far triangles when
    /// any triangle was added for near or far only, and its distant ones when any was added for distant
    /// or not for distant.
    std::shared_ptr<eng::Mesh> Finish(const std::string& name) const;
    /// Indices as the physics side takes them.
    std::vector<int> IndicesForCollider() const;

    /// Adds a vertex and returns its index.
    uint32_t Vertex(const eng::Vector3& p, const eng::Vector3& n, const eng::Color& c,
                    const eng::Vector2& uv);
    /// Adds a triangle, turned to face the average of its vertex normals; one without area (two corners
    /// in one place, as at a sphere's poles) draws nothing and is left out.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    /// Removes the last `count` triangles, added with Seen::Always (their vertices stay).
    void DropLastTriangles(int count);

private:
    UvRect mPlain;
    std::vector<eng::Vector3> mVertices;
    std::vector<eng::Vector3> mNormals;
    std::vector<eng::Color> mColors;
    std::vector<eng::Vector2> mUVs;
    std::vector<uint32_t> mIndices;
    /// The triangles seen from far away; they differ from mIndices only once mSplit is set.
    std::vector<uint32_t> mFarIndices;
    /// The triangles seen from beyond the distant distance; they differ from mFarIndices only once
    /// mDistantSplit is set.
    std::vector<uint32_t> mDistantIndices;
    Seen mSeen = Seen::Always;
    bool mSplit = false;
    bool mDistantSplit = false;
};

} // namespace world
