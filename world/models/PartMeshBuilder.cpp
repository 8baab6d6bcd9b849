/*
 * Turns simple solids into one set of vertex and index arrays. Boxes, lofts and prisms are split
 * into faces that go through AddFace, which works out the outward side, to AddPolygon, the one
 * place that applies the placement and appends data; cylinders are built as a prism or a loft.
 * Vertices are stored already placed, so a later SetPlacement leaves earlier pieces where they
 * are. Build copies the arrays, so more pieces can be added and built afterwards.
 */
#include "world/models/PartMeshBuilder.h"

#include "engine/core/Mathf.h"

#include <algorithm>

namespace world {

using eng::Color;
using eng::Vector3;

namespace {

// Zero steps means a sharp corner with a single point. AddLoft relies on a corner having steps + 1
// points, so RingPoints must use this same count.
int CornerSteps(const Ring& ring, int cornerSegments) {
    return ring.radius > 1e-3f ? std::max(cornerSegments, 1) : 0;
}

// The outline of a ring, counter-clockwise seen from above, starting at the front right corner.
std::vector<Vector3> RingPoints(const Ring& ring, int cornerSegments) {
    const float depth = ring.front - ring.back;
    // The radius stays 0.1 mm short of half the width or depth, so opposite arcs never meet; the
    // outer max stops it going negative on a ring without size.
    const float r = std::max(0.0f, std::min(ring.radius, std::min(ring.halfWidth, depth * 0.5f) - 1e-4f));
    const int steps = CornerSteps(ring, cornerSegments);
    struct Corner {
        float cx, cz, startDeg;
    };
    const Corner corners[4] = {{ring.halfWidth - r, ring.front - r, 0.0f},
                               {-ring.halfWidth + r, ring.front - r, 90.0f},
                               {-ring.halfWidth + r, ring.back + r, 180.0f},
                               {ring.halfWidth - r, ring.back + r, 270.0f}};
    std::vector<Vector3> out;
    for (const Corner& c : corners) {
        for (int i = 0; i <= steps; ++i) {
            const float a =
                (c.startDeg + 90.0f * static_cast<float>(i) / static_cast<float>(std::max(steps, 1))) *
                eng::Mathf::Deg2Rad;
            out.push_back({c.cx + r * std::cos(a), ring.y, c.cz + r * std::sin(a)});
            if (steps == 0) {
                break;
            }
        }
    }
    return out;
}

// Needs at least one point, as it divides by the count.
Vector3 Centroid(const std::vector<Vector3>& points) {
    Vector3 sum;
    for (const Vector3& p : points) {
        sum += p;
    }
    return sum / static_cast<float>(points.size());
}

} // namespace

void PartMeshBuilder::SetPlacement(const eng::Quaternion& rotation, const Vector3& offset) {
    mRotation = rotation;
    mOffset = offset;
}

void PartMeshBuilder::ResetPlacement() {
    SetPlacement(eng::Quaternion::Identity(), Vector3::Zero());
}

// The direction from `inside` to the face's centre serves as the outward side, which is reliable
// only for convex pieces.
void PartMeshBuilder::AddFace(const std::vector<Vector3>& points, const Vector3& inside, const Color& color) {
    AddPolygon(points, Centroid(points) - inside, color);
}

void PartMeshBuilder::AddPolygon(const std::vector<Vector3>& local, const Vector3& outwardLocal,
                                 const Color& color) {
    if (local.size() < 3) {
        return;
    }
    std::vector<Vector3> points;
    points.reserve(local.size());
    for (const Vector3& p : local) {
        points.push_back(Place(p));
    }
    // A direction is rotated but not offset; adding mOffset would tilt it.
    const Vector3 outward = mRotation * outwardLocal;
    // Newell's normal points towards the side from which the loop runs clockwise (the front in the
    // engine's winding); reverse the loop when that is not the outward side.
    Vector3 normal;
    for (size_t i = 0; i < points.size(); ++i) {
        normal += Vector3::Cross(points[i], points[(i + 1) % points.size()]);
    }
    // The normal's length is twice the face's area, so this drops faces below about half a square
    // millimetre, whose direction could not be normalised.
    if (normal.SqrMagnitude() < 1e-12f) {
        return;
    }
    if (Vector3::Dot(normal, outward) < 0.0f) {
        std::reverse(points.begin(), points.end());
        normal = -normal;
    }
    const Vector3 faceNormal = normal.Normalized();
    const auto base = static_cast<uint32_t>(mVertices.size());
    for (const Vector3& p : points) {
        mVertices.push_back(p);
        mNormals.push_back(faceNormal);
        mColors.push_back(color);
    }
    // A fan from the first point: a quad gives (0, 1, 2) and (0, 2, 3). It covers the outline
    // properly only if that is convex.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        mIndices.push_back(base);
        mIndices.push_back(base + i);
        mIndices.push_back(base + i + 1);
    }
}

void PartMeshBuilder::AddBox(const Vector3& c, const Vector3& size, const Color& color) {
    const Vector3 h = size * 0.5f;
    auto p = [&](float sx, float sy, float sz) {
        return Vector3{c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z};
    };
    // The order of the corners only has to run around the face; AddPolygon settles the winding.
    AddFace({p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1)}, c, color);
    AddFace({p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1)}, c, color);
    AddFace({p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1)}, c, color);
    AddFace({p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)}, c, color);
    AddFace({p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1)}, c, color);
    AddFace({p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1)}, c, color);
}

void PartMeshBuilder::AddLoft(const std::vector<Ring>& rings, const std::vector<Color>& sideColors,
                              const Color& bottomColor, const Color& topColor, int cornerSegments,
                              const Color* cornerColor) {
    if (rings.size() < 2 || sideColors.empty()) {
        return;
    }
    std::vector<std::vector<Vector3>> outlines;
    for (const Ring& ring : rings) {
        outlines.push_back(RingPoints(ring, cornerSegments));
    }
    for (size_t band = 0; band + 1 < outlines.size(); ++band) {
        const auto& lo = outlines[band];
        const auto& hi = outlines[band + 1];
        // Bands beyond the last colour reuse it, which lets a single colour serve them all.
        const Color& color = sideColors[std::min(band, sideColors.size() - 1)];
        const Vector3 inside = (Centroid(lo) + Centroid(hi)) * 0.5f;
        // Point i of one ring joins point i of the next, so the rings of a loft should be all
        // rounded or all sharp.
        const size_t n = std::min(lo.size(), hi.size());
        const auto perCorner = static_cast<size_t>(CornerSteps(rings[band], cornerSegments) + 1);
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            if ((lo[i] - lo[j]).SqrMagnitude() < 1e-10f && (hi[i] - hi[j]).SqrMagnitude() < 1e-10f) {
                continue;
            }
            // With two segments a corner has three points: faces starting at its points 0 and 1
            // belong to the corner, the one starting at point 2 is the straight side. A sharp
            // corner has no corner faces.
            const bool corner = cornerColor != nullptr && i % perCorner != perCorner - 1;
            AddFace({lo[i], lo[j], hi[j], hi[i]}, inside, corner ? *cornerColor : color);
        }
    }
    // The caps face down and up by position in the list, so rings must be given from bottom to
    // top.
    AddPolygon(outlines.front(), Vector3::Down(), bottomColor);
    AddPolygon(outlines.back(), Vector3::Up(), topColor);
}

void PartMeshBuilder::AddPrismX(const std::vector<Vector3>& outlineZY, float x0, float x1, const Color& sides,
                                const Color& caps) {
    std::vector<Vector3> left;
    std::vector<Vector3> right;
    for (const Vector3& p : outlineZY) {
        left.push_back({x0, p.y, p.z});
        right.push_back({x1, p.y, p.z});
    }
    const Vector3 inside = (Centroid(left) + Centroid(right)) * 0.5f;
    const size_t n = left.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        AddFace({left[i], left[j], right[j], right[i]}, inside, sides);
    }
    // The cap directions swap when x0 is greater than x1, so either order of the ends works.
    AddPolygon(left, Vector3::Left() * (x1 > x0 ? 1.0f : -1.0f), caps);
    AddPolygon(right, Vector3::Right() * (x1 > x0 ? 1.0f : -1.0f), caps);
}

void PartMeshBuilder::AddCylinderX(const Vector3& centre, float radius, float width, int segments,
                                   const Color& sides, const Color& caps) {
    std::vector<Vector3> outline;
    for (int i = 0; i < segments; ++i) {
        // The half step puts a flat edge, not a corner, at the bottom when `segments` is a
        // multiple of four.
        const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments) * 2.0f * eng::Mathf::PI;
        outline.push_back({0.0f, centre.y + radius * std::sin(a), centre.z + radius * std::cos(a)});
    }
    AddPrismX(outline, centre.x - width * 0.5f, centre.x + width * 0.5f, sides, caps);
}

void PartMeshBuilder::AddCylinderY(const Vector3& centre, float radius, float height, int segments,
                                   const Color& sides, const Color& caps) {
    Ring ring{centre.y - height * 0.5f, radius, centre.z + radius, centre.z - radius, radius};
    Ring top = ring;
    top.y = centre.y + height * 0.5f;
    const eng::Quaternion rotation = mRotation;
    const Vector3 offset = mOffset;
    // A ring is centred on x = 0, so centre.x has to go into the offset, rotated like any local
    // point. The caller's placement is restored afterwards.
    SetPlacement(rotation, mRotation * Vector3{centre.x, 0.0f, 0.0f} + offset);
    // Each quarter gets segments / 4 steps, rounded down: 8 and 10 both give 2.
    AddLoft({ring, top}, {sides}, caps, caps, std::max(1, segments / 4));
    SetPlacement(rotation, offset);
}

std::shared_ptr<eng::Mesh> PartMeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<eng::Mesh>(name);
    std::vector<eng::Vector2> uvs(mVertices.size());
    mesh->SetData(mVertices, mNormals, mColors, std::move(uvs), mIndices);
    return mesh;
}

} // namespace world
