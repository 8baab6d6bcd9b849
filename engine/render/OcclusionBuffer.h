// A coarse depth buffer of solid boxes, for leaving out what they hide.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"

#include <array>
#include <vector>

namespace eng {

/// Tiles of 8 x 8 pixels over a perspective view, each holding the farthest depth of the nearest solid
/// box that covers the whole tile. Conservative both ways: a box counts only for the tiles its outline
/// covers entirely and at its own farthest depth, and a box is hidden only when every tile its screen
/// rectangle touches holds a depth nearer than the box's nearest point.
class OcclusionBuffer {
public:
    static constexpr int cTile = 8;

    /// Starts a frame: the view's matrix, its size in pixels and its near and far planes' distances.
    void Begin(const Matrix4x4& viewProjection, int width, int height, float nearPlane, float farPlane);
    /// Adds a filled box given by its eight corners (in any order); one reaching behind the near plane or
    /// beyond the far one adds nothing.
    void AddBox(const std::array<Vector3, 8>& corners);
    /// True when every pixel of the world box lies behind the boxes added so far.
    bool Hides(const Bounds& box) const;
    /// True once a box has covered at least one tile this frame.
    bool Any() const { return mAny; }

private:
    struct Point {
        float x, y, depth;
    };
    bool Project(const Vector3& p, Point& out) const;

    Matrix4x4 mViewProjection;
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    float mNear = 0.0f;
    float mFar = 0.0f;
    bool mAny = false;
    std::vector<float> mDepth;
};

} // namespace eng
