/*
 * Draws the outlines of solid boxes into a coarse grid of depths and tests other boxes against it.
 * Begin comes first in a frame, as it clears the grid and stores the view that the rest projects
 * with. AddBox calls follow, and Hides then knows only the boxes added before it. AddBox rounds
 * its tiles inward and Hides rounds outward, so a doubtful case leaves a box visible.
 */
#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Infinity is never nearer than a box, so a tile nothing has covered makes Hides answer false.
constexpr float cUnset = std::numeric_limits<float>::infinity();

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1. Zero means they lie on one line.
float Cross(float ox, float oy, float ax, float ay, float bx, float by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

} // namespace

void OcclusionBuffer::Begin(const Matrix4x4& viewProjection, int width, int height, float nearPlane,
                            float farPlane) {
    mViewProjection = viewProjection;
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    // Rounded up so that a partial tile at the edge counts: 100 pixels give 107 / 8 = 13 columns.
    mColumns = (mWidth + cTile - 1) / cTile;
    mRows = (mHeight + cTile - 1) / cTile;
    mNear = nearPlane;
    mFar = farPlane;
    mAny = false;
    mDepth.assign(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows), cUnset);
}

bool OcclusionBuffer::Project(const Vector3& p, Point& out) const {
    const auto& m = mViewProjection.m;
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // In a perspective view w is the distance in front of the eye.
    if (!(w > mNear)) {
        // Dividing by a w of zero or less would give a meaningless screen position. The negated
        // test also turns away NaN.
        return false;
    }
    // Maps -1 to 1 onto the width: x / w = 0.5 in a view 800 wide lands at 600.
    out.x = (x / w * 0.5f + 0.5f) * static_cast<float>(mWidth);
    out.y = (y / w * 0.5f + 0.5f) * static_cast<float>(mHeight);
    out.depth = w;
    return true;
}

void OcclusionBuffer::AddBox(const std::array<Vector3, 8>& corners) {
    std::array<Point, 8> points{};
    float farthest = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (!Project(corners[i], points[i])) {
            return;
        }
        farthest = std::max(farthest, points[i].depth);
    }
    if (farthest > mFar) {
        // Surfaces past the far plane are clipped away, so part of this box may not be there to
        // hide anything.
        return;
    }
    // The outline of a box is the convex hull of its corners on screen (monotone chain, counter-clockwise).
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The lower chain holds at most 8 points and the upper adds at most 7, so 16 slots are enough.
    std::array<Point, 16> hull{};
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        while (n >= 2 && Cross(hull[n - 2].x, hull[n - 2].y, hull[n - 1].x, hull[n - 1].y, points[i].x,
                               points[i].y) <= 0.0f) {
            --n;
        }
        hull[n++] = points[i];
    }
    // Starts at 6 because point 7 already ends the lower chain, and the lower limit keeps this
    // pass from removing that chain's points.
    for (int i = 6, lower = n + 1; i >= 0; --i) {
        while (n >= lower && Cross(hull[n - 2].x, hull[n - 2].y, hull[n - 1].x, hull[n - 1].y, points[i].x,
                                   points[i].y) <= 0.0f) {
            --n;
        }
        hull[n++] = points[i];
    }
    // The upper chain ends on the starting point again, so the repeat is dropped.
    --n;
    // Seen as a line or a point, the box covers no tile.
    if (n < 3) {
        return;
    }
    float top = hull[0].y;
    float bottom = hull[0].y;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, hull[i].y);
        bottom = std::max(bottom, hull[i].y);
    }
    // Where a horizontal line at y crosses the outline: [left, right] inside it, for a convex outline.
    auto span = [&](float y, float& left, float& right) {
        left = -std::numeric_limits<float>::infinity();
        right = std::numeric_limits<float>::infinity();
        for (int i = 0; i < n; ++i) {
            const Point& a = hull[i];
            const Point& b = hull[(i + 1) % n];
            // Inside lies to the left of each counter-clockwise edge: (b - a) x (p - a) >= 0.
            const float ex = b.x - a.x;
            const float ey = b.y - a.y;
            const float c = ex * (y - a.y);
            // ex * (y - a.y) - ey * (x - a.x) >= 0
            if (ey > 0.0f) {
                right = std::min(right, a.x + c / ey);
            } else if (ey < 0.0f) {
                left = std::max(left, a.x + c / ey);
            } else if (c < 0.0f) {
                // The line lies outside a level edge, so left is put past right to make the span
                // empty.
                left = 1.0f;
                right = 0.0f;
            }
        }
    };
    // Only rows wholly inside count: an outline from 5 to 30 gives rows 1 and 2, pixels 8 to 24.
    const int row0 = std::max(0, static_cast<int>(std::ceil(top / cTile)));
    const int row1 = std::min(mRows, static_cast<int>(std::floor(bottom / cTile)));
    for (int row = row0; row < row1; ++row) {
        float l0 = 0.0f;
        float r0 = 0.0f;
        float l1 = 0.0f;
        float r1 = 0.0f;
        span(static_cast<float>(row * cTile), l0, r0);
        span(static_cast<float>((row + 1) * cTile), l1, r1);
        // The outline is convex, so what it covers at both edges of the row it covers between them.
        const float left = std::max(l0, l1);
        const float right = std::min(r0, r1);
        const int col0 = std::max(0, static_cast<int>(std::ceil(left / cTile)));
        const int col1 = std::min(mColumns, static_cast<int>(std::floor(right / cTile)));
        for (int col = col0; col < col1; ++col) {
            float& d = mDepth[static_cast<size_t>(row * mColumns + col)];
            // The box's farthest corner stands for all of it, so anything beyond that depth is
            // behind the whole box. Among several boxes the nearest such depth wins.
            d = std::min(d, farthest);
            mAny = true;
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& box) const {
    if (!mAny) {
        return false;
    }
    const Vector3 lo = box.Min();
    const Vector3 hi = box.Max();
    float left = std::numeric_limits<float>::infinity();
    float right = -left;
    float top = left;
    float bottom = -left;
    float nearest = left;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner: 5 takes hi.x, lo.y and hi.z.
        const Vector3 p((i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z);
        Point s{};
        if (!Project(p, s)) {
            // A corner at or behind the near plane has no usable screen position, so the box
            // counts as visible.
            return false;
        }
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);
        nearest = std::min(nearest, s.depth);
    }
    // A pixel's worth of margin round the rectangle, and a depth margin well over the depth buffer's step.
    const int col0 = std::max(0, static_cast<int>(std::floor((left - 1.0f) / cTile)));
    const int col1 = std::min(mColumns - 1, static_cast<int>(std::floor((right + 1.0f) / cTile)));
    const int row0 = std::max(0, static_cast<int>(std::floor((top - 1.0f) / cTile)));
    const int row1 = std::min(mRows - 1, static_cast<int>(std::floor((bottom + 1.0f) / cTile)));
    // The rectangle is off screen, which is not reported as hidden.
    if (col0 > col1 || row0 > row1) {
        return false;
    }
    // A nearest depth of 100 gives 99.85, so a box level with its occluder is kept.
    const float limit = nearest * 0.999f - 0.05f;
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            // One tile that is uncovered or not near enough settles it, since part of the box may
            // show there.
            if (!(mDepth[static_cast<size_t>(row * mColumns + col)] < limit)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace eng
