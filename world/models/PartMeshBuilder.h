// Collects flat-shaded, vertex-coloured convex pieces into one mesh: boxes, lofts of rounded rings,
// prisms and cylinders, each placed by an optional rotation and offset.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace world {

/// A horizontal rounded rectangle at height `y`: half width, front and back edges (z), corner radius.
struct Ring {
    float y = 0.0f;
    float halfWidth = 0.5f;
    float front = 0.5f;
    float back = -0.5f;
    float radius = 0.0f;
};

/// Builds a mesh out of convex pieces. Every face gets its own vertices (hard edges) and one colour;
/// faces are wound clockwise seen from outside, the engine's front-face convention.
class PartMeshBuilder {
public:
    /// Pieces added after this are turned by `rotation` and then moved by `offset`.
    void SetPlacement(const eng::Quaternion& rotation, const eng::Vector3& offset);
    /// Back to no rotation and no offset.
    void ResetPlacement();

    /// An axis-aligned box (before placement).
    void AddBox(const eng::Vector3& centre, const eng::Vector3& size, const eng::Color& color);
    /// A solid joining each ring to the next with side faces, capped at both ends. `sideColors` holds one
    /// colour per band (or one for all); the caps take `bottomColor` and `topColor`. With `cornerColor`
    /// the faces of the rounded corners take that colour instead.
    void AddLoft(const std::vector<Ring>& rings, const std::vector<eng::Color>& sideColors,
                 const eng::Color& bottomColor, const eng::Color& topColor, int cornerSegments = 2,
                 const eng::Color* cornerColor = nullptr);
    /// A convex outline in the (z, y) plane extruded along x from `x0` to `x1`.
    void AddPrismX(const std::vector<eng::Vector3>& outlineZY, float x0, float x1, const eng::Color& sides,
                   const eng::Color& caps);
    /// A cylinder lying along x, centred at `centre`.
    void AddCylinderX(const eng::Vector3& centre, float radius, float width, int segments,
                      const eng::Color& sides, const eng::Color& caps);
    /// A cylinder standing along y, centred at `centre`.
    void AddCylinderY(const eng::Vector3& centre, float radius, float height, int segments,
                      const eng::Color& sides, const eng::Color& caps);
    /// One flat convex polygon; `outward` tells which side is the front.
    void AddPolygon(const std::vector<eng::Vector3>& points, const eng::Vector3& outward,
                    const eng::Color& color);

    /// The collected pieces as a mesh.
    std::shared_ptr<eng::Mesh> Build(const std::string& name) const;
    int TriangleCount() const { return static_cast<int>(mIndices.size() / 3); }

private:
    /// A face of a convex piece whose inside lies around `inside`.
    void AddFace(const std::vector<eng::Vector3>& points, const eng::Vector3& inside,
                 const eng::Color& color);
    eng::Vector3 Place(const eng::Vector3& p) const { return mRotation * p + mOffset; }

    eng::Quaternion mRotation = eng::Quaternion::Identity();
    eng::Vector3 mOffset;
    std::vector<eng::Vector3> mVertices;
    std::vector<eng::Vector3> mNormals;
    std::vector<eng::Color> mColors;
    std::vector<uint32_t> mIndices;
};

} // namespace world
