#include "engine/physics/MeshRayGrid.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// Below this many triangles the tree's walk is already short.
constexpr size_t cMinTriangles = 32;
/// The most cells along one side of the grid.
constexpr int cMaxCellsPerSide = 1024;
/// A ray whose plan box covers at most this many cells looks in each of them; a longer one steps along.
constexpr int cMaxScannedCells = 16;
/// Cells to a side of the blocks a long ray passes over when they lie wholly above or below it.
constexpr int cBlock = 8;
/// Each triangle is binned (and its heights counted) this much wider than its box, in metres and as a
/// share of its size: far more than the triangle test's own allowance past an edge (a ten-thousandth of
/// the triangle's size) and the rounding of the grid's sums, so that no cell a hit lies in misses it.
constexpr float cPad = 1e-3f;
constexpr float cPadShare = 1e-3f;

/// How much wider than its box (corners lo, hi) a triangle is taken to be.
float Pad(const float* lo, const float* hi) {
    return cPad + cPadShare * std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

/// The triangle test of Bullet's tree walk, keeping only the last crossing it reports.
class Crossing : public btTriangleRaycastCallback {
public:
    Crossing(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = true;
        hitFraction = fraction;
        hitNormal = normal;
        return fraction;
    }
    bool hit = false;
    float hitFraction = 1.0f;
    btVector3 hitNormal{0, 1, 0};
};

/// The nearest crossing so far; of equal ones, the lowest rank (the walk would meet it first and keep it).
struct Nearest {
    bool found = false;
    float fraction = 1.0f;
    uint32_t rank = 0;
    btVector3 normal{0, 1, 0};
};

} // namespace

void MeshRayGrid::Clear() {
    mCellStart.clear();
    mHeights.clear();
    mEntries.clear();
    mVertices = nullptr;
    mCorners.clear();
    mBlockHeights.clear();
    mCountX = 0;
    mCountZ = 0;
}

int MeshRayGrid::CellX(float x) const {
    const float c = std::floor((x - mOriginX) * mInverseCell);
    return c < 0.0f ? 0 : (c >= static_cast<float>(mCountX) ? mCountX - 1 : static_cast<int>(c));
}

int MeshRayGrid::CellZ(float z) const {
    const float c = std::floor((z - mOriginZ) * mInverseCell);
    return c < 0.0f ? 0 : (c >= static_cast<float>(mCountZ) ? mCountZ - 1 : static_cast<int>(c));
}

void MeshRayGrid::Build(const std::vector<float>& vertices, const std::vector<int>& indices,
                        btQuantizedBvh& tree) {
    Clear();
    const size_t triangles = indices.size() / 3;
    if (triangles < cMinTriangles || !tree.isQuantized()) {
        return;
    }
    // The walk visits the tree's nodes in array order, so leaves met earlier rank lower. A full
    // binary tree over n leaves has 2n - 1 nodes.
    const QuantizedNodeArray& nodes = tree.getQuantizedNodeArray();
    const size_t nodeCount = 2 * triangles - 1;
    if (static_cast<size_t>(nodes.size()) < nodeCount) {
        return;
    }
    std::vector<int> byRank;
    byRank.reserve(triangles);
    std::vector<bool> seen(triangles, false);
    for (size_t i = 0; i < nodeCount; ++i) {
        const btQuantizedBvhNode& node = nodes[static_cast<int>(i)];
        if (!node.isLeafNode()) {
            continue;
        }
        const int t = node.getTriangleIndex();
        if (node.getPartId() != 0 || t < 0 || static_cast<size_t>(t) >= triangles ||
            seen[static_cast<size_t>(t)]) {
            return;
        }
        seen[static_cast<size_t>(t)] = true;
        byRank.push_back(t);
    }
    if (byRank.size() != triangles) {
        return;
    }

    mVertices = &vertices;
    mCorners.resize(triangles * 3);
    struct Box {
        float x0, z0, x1, z1, y0, y1;
    };
    std::vector<Box> boxes(triangles);
    float lo[3] = {INFINITY, INFINITY, INFINITY};
    float hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (size_t r = 0; r < triangles; ++r) {
        float bl[3] = {INFINITY, INFINITY, INFINITY};
        float bh[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const size_t v =
                static_cast<size_t>(indices[static_cast<size_t>(byRank[r]) * 3 + static_cast<size_t>(k)]);
            mCorners[r * 3 + static_cast<size_t>(k)] = static_cast<uint32_t>(v);
            for (int axis = 0; axis < 3; ++axis) {
                const float c = vertices[v * 3 + static_cast<size_t>(axis)];
                bl[axis] = std::min(bl[axis], c);
                bh[axis] = std::max(bh[axis], c);
            }
        }
        const float pad = Pad(bl, bh);
        boxes[r] = {bl[0] - pad, bl[2] - pad, bh[0] + pad, bh[2] + pad, bl[1] - pad, bh[1] + pad};
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], bl[axis] - pad);
            hi[axis] = std::max(hi[axis], bh[axis] + pad);
        }
    }
    if (!std::isfinite(lo[0]) || !std::isfinite(hi[0]) || !std::isfinite(lo[2]) || !std::isfinite(hi[2])) {
        Clear();
        return;
    }
    const float width = hi[0] - lo[0];
    const float depth = hi[2] - lo[2];
    // About one cell per triangle, so that a cell holds a few.
    float cell = std::sqrt(width * depth / static_cast<float>(triangles));
    cell = std::max({cell, width / cMaxCellsPerSide, depth / cMaxCellsPerSide, 1e-2f});
    mOriginX = lo[0];
    mOriginZ = lo[2];
    mCellSize = cell;
    mInverseCell = 1.0f / cell;
    mCountX = std::clamp(static_cast<int>(std::ceil(width * mInverseCell)), 1, cMaxCellsPerSide);
    mCountZ = std::clamp(static_cast<int>(std::ceil(depth * mInverseCell)), 1, cMaxCellsPerSide);
    const size_t cells = static_cast<size_t>(mCountX) * static_cast<size_t>(mCountZ);
    mCellStart.assign(cells + 1, 0);
    mHeights.assign(cells, Cell{INFINITY, -INFINITY});
    for (const Box& b : boxes) {
        for (int z = CellZ(b.z0); z <= CellZ(b.z1); ++z) {
            for (int x = CellX(b.x0); x <= CellX(b.x1); ++x) {
                const size_t c =
                    static_cast<size_t>(z) * static_cast<size_t>(mCountX) + static_cast<size_t>(x);
                ++mCellStart[c + 1];
                mHeights[c].lo = std::min(mHeights[c].lo, b.y0);
                mHeights[c].hi = std::max(mHeights[c].hi, b.y1);
            }
        }
    }
    for (size_t c = 0; c < cells; ++c) {
        mCellStart[c + 1] += mCellStart[c];
    }
    mBlocksX = (mCountX + cBlock - 1) / cBlock;
    mBlocksZ = (mCountZ + cBlock - 1) / cBlock;
    mBlockHeights.assign(static_cast<size_t>(mBlocksX) * static_cast<size_t>(mBlocksZ),
                         Cell{INFINITY, -INFINITY});
    for (int z = 0; z < mCountZ; ++z) {
        for (int x = 0; x < mCountX; ++x) {
            const Cell& cell =
                mHeights[static_cast<size_t>(z) * static_cast<size_t>(mCountX) + static_cast<size_t>(x)];
            Cell& block = mBlockHeights[static_cast<size_t>(z / cBlock) * static_cast<size_t>(mBlocksX) +
                                        static_cast<size_t>(x / cBlock)];
            block.lo = std::min(block.lo, cell.lo);
            block.hi = std::max(block.hi, cell.hi);
        }
    }
    mEntries.resize(mCellStart[cells]);
    std::vector<uint32_t> fill(mCellStart.begin(), mCellStart.end() - 1);
    for (size_t r = 0; r < triangles; ++r) {
        const Box& b = boxes[r];
        for (int z = CellZ(b.z0); z <= CellZ(b.z1); ++z) {
            for (int x = CellX(b.x0); x <= CellX(b.x1); ++x) {
                const size_t c =
                    static_cast<size_t>(z) * static_cast<size_t>(mCountX) + static_cast<size_t>(x);
                mEntries[fill[c]++] = static_cast<uint32_t>(r);
            }
        }
    }
}

bool MeshRayGrid::Raycast(const btVector3& from, const btVector3& to, float& fraction,
                          btVector3& normal) const {
    Crossing test(from, to);
    Nearest nearest;
    const float dy = to.y() - from.y();
    const float origin[3] = {from.x(), from.y(), from.z()};
    const float way[3] = {to.x() - from.x(), dy, to.z() - from.z()};
    float inverse[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = way[axis] == 0.0f ? INFINITY : 1.0f / way[axis];
    }
    // Whether the segment meets a triangle's padded box (which holds any crossing the test accepts).
    const auto meets = [&](const float* box) {
        float t0 = 0.0f;
        float t1 = 1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            if (way[axis] == 0.0f) {
                if (origin[axis] < box[axis] || origin[axis] > box[3 + axis]) {
                    return false;
                }
                continue;
            }
            const float a = (box[axis] - origin[axis]) * inverse[axis];
            const float b = (box[3 + axis] - origin[axis]) * inverse[axis];
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        return t0 <= t1;
    };
    // Tests the triangles of one cell when the ray's heights over [t0, t1] (fractions of the way) meet
    // the cell's.
    const auto visit = [&](int x, int z, float t0, float t1) {
        const size_t c = static_cast<size_t>(z) * static_cast<size_t>(mCountX) + static_cast<size_t>(x);
        const float ya = from.y() + dy * t0;
        const float yb = from.y() + dy * t1;
        const float slack = cPad + cPadShare * (std::fabs(ya) + std::fabs(yb));
        if (std::max(ya, yb) + slack < mHeights[c].lo || std::min(ya, yb) - slack > mHeights[c].hi) {
            return;
        }
        for (uint32_t e = mCellStart[c]; e < mCellStart[c + 1]; ++e) {
            const uint32_t rank = mEntries[e];
            btVector3 corners[3];
            float box[6];
            for (size_t k = 0; k < 3; ++k) {
                const float* p =
                    &(*mVertices)[static_cast<size_t>(mCorners[static_cast<size_t>(rank) * 3 + k]) * 3];
                corners[k].setValue(p[0], p[1], p[2]);
            }
            for (int axis = 0; axis < 3; ++axis) {
                box[axis] = std::min({corners[0][axis], corners[1][axis], corners[2][axis]});
                box[3 + axis] = std::max({corners[0][axis], corners[1][axis], corners[2][axis]});
            }
            const float pad = Pad(box, box + 3);
            for (int axis = 0; axis < 3; ++axis) {
                box[axis] -= pad;
                box[3 + axis] += pad;
            }
            if (!meets(box)) {
                continue;
            }
            test.hit = false;
            // Equal crossings must still be reported, to be ranked.
            test.m_hitFraction = nearest.found ? std::nextafter(nearest.fraction, 2.0f) : 1.0f;
            test.processTriangle(corners, 0, static_cast<int>(rank));
            if (test.hit && (!nearest.found || test.hitFraction < nearest.fraction ||
                             (test.hitFraction == nearest.fraction && rank < nearest.rank))) {
                nearest = {true, test.hitFraction, rank, test.hitNormal};
            }
        }
    };

    const int x0 = CellX(std::min(from.x(), to.x()));
    const int x1 = CellX(std::max(from.x(), to.x()));
    const int z0 = CellZ(std::min(from.z(), to.z()));
    const int z1 = CellZ(std::max(from.z(), to.z()));
    if ((x1 - x0 + 1) * (z1 - z0 + 1) <= cMaxScannedCells) {
        // Short rays (a wheel's, a foot's): every cell under the ray's plan box, which holds every
        // triangle it can cross.
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                visit(x, z, 0.0f, 1.0f);
            }
        }
    } else {
        // Long rays: the cells along the ray's plan line in order, until past the nearest crossing.
        const float ax = (from.x() - mOriginX) * mInverseCell;
        const float az = (from.z() - mOriginZ) * mInverseCell;
        const float gx = (to.x() - from.x()) * mInverseCell;
        const float gz = (to.z() - from.z()) * mInverseCell;
        // Clip to the grid.
        float tStart = 0.0f;
        float tEnd = 1.0f;
        const auto clip = [&](float a, float g, float count) {
            if (g == 0.0f) {
                return a >= 0.0f && a <= count;
            }
            float ta = (0.0f - a) / g;
            float tb = (count - a) / g;
            if (ta > tb) {
                std::swap(ta, tb);
            }
            tStart = std::max(tStart, ta);
            tEnd = std::min(tEnd, tb);
            return tStart <= tEnd;
        };
        if (!clip(ax, gx, static_cast<float>(mCountX)) || !clip(az, gz, static_cast<float>(mCountZ))) {
            return false;
        }
        const float lengthCells = std::sqrt(gx * gx + gz * gz);
        // A hit's own cell may be entered a little after its fraction by the grid's rounding.
        const float margin = (cPad * mInverseCell + 1e-3f) / lengthCells;
        // Steps through the squares of a lattice `size` cells wide within [lo, hi] along the ray from
        // tStart to tEnd; `step(x, z, t0, t1)` returns false to stop (and then so does this).
        const auto walk = [&](int size, float tStart, float tEnd, int xLo, int xHi, int zLo, int zHi,
                              const auto& step) {
            const float scale = 1.0f / static_cast<float>(size);
            const float sx = ax * scale;
            const float sz = az * scale;
            const float dx = gx * scale;
            const float dz = gz * scale;
            int x = std::clamp(static_cast<int>(std::floor(sx + dx * tStart)), xLo, xHi);
            int z = std::clamp(static_cast<int>(std::floor(sz + dz * tStart)), zLo, zHi);
            const int stepX = dx > 0.0f ? 1 : -1;
            const int stepZ = dz > 0.0f ? 1 : -1;
            const float deltaX = dx != 0.0f ? std::fabs(1.0f / dx) : INFINITY;
            const float deltaZ = dz != 0.0f ? std::fabs(1.0f / dz) : INFINITY;
            float nextX = dx != 0.0f ? (static_cast<float>(x + (dx > 0.0f ? 1 : 0)) - sx) / dx : INFINITY;
            float nextZ = dz != 0.0f ? (static_cast<float>(z + (dz > 0.0f ? 1 : 0)) - sz) / dz : INFINITY;
            float tEnter = tStart;
            while (true) {
                const float tExit = std::min({nextX, nextZ, tEnd});
                if (!step(x, z, tEnter, tExit)) {
                    return false;
                }
                if (tExit >= tEnd) {
                    return true;
                }
                if (nextX < nextZ) {
                    x += stepX;
                    nextX += deltaX;
                } else {
                    z += stepZ;
                    nextZ += deltaZ;
                }
                if (x < xLo || x > xHi || z < zLo || z > zHi) {
                    return true;
                }
                tEnter = tExit;
            }
        };
        const auto cellStep = [&](int x, int z, float t0, float t1) {
            visit(x, z, std::max(0.0f, t0 - margin), std::min(1.0f, t1 + margin));
            return !(nearest.found && t1 > nearest.fraction + margin);
        };
        // Blocks whose triangles all lie above or below the ray are passed over whole.
        const auto blockStep = [&](int bx, int bz, float t0, float t1) {
            const Cell& heights = mBlockHeights[static_cast<size_t>(bz) * static_cast<size_t>(mBlocksX) +
                                                static_cast<size_t>(bx)];
            const float ta = std::max(0.0f, t0 - margin);
            const float tb = std::min(1.0f, t1 + margin);
            const float ya = from.y() + dy * ta;
            const float yb = from.y() + dy * tb;
            const float slack = cPad + cPadShare * (std::fabs(ya) + std::fabs(yb));
            if (std::max(ya, yb) + slack < heights.lo || std::min(ya, yb) - slack > heights.hi) {
                return true;
            }
            return walk(1, std::max(tStart, t0), std::min(tEnd, t1), bx * cBlock,
                        std::min(bx * cBlock + cBlock - 1, mCountX - 1), bz * cBlock,
                        std::min(bz * cBlock + cBlock - 1, mCountZ - 1), cellStep);
        };
        walk(cBlock, tStart, tEnd, 0, mBlocksX - 1, 0, mBlocksZ - 1, blockStep);
    }
    if (!nearest.found) {
        return false;
    }
    fraction = nearest.fraction;
    normal = nearest.normal;
    return true;
}

} // namespace eng
