// A grid over a triangle mesh's ground plan that answers rays as Bullet's triangle tree does, faster.
#pragma once

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

class btQuantizedBvh;

namespace eng {

/// Cells over the mesh's local x-z extent, each listing the triangles whose plan box overlaps it, in the
/// order Bullet's tree walk meets them, with the height range those triangles span. A wheel's short ray
/// down (the commonest query of a frame) looks at the few triangles of one cell instead of walking the
/// tree; a long ray steps from cell to cell and skips cells whose triangles lie above or below it. The
/// answer is the one Bullet's walk gives: the nearest crossing by the same triangle test, and of equal
/// crossings the one its walk meets first.
class MeshRayGrid {
public:
    /// Bins the triangles (three indices each into x, y, z floats) in the order of the tree's leaves. The
    /// grid reads `vertices` from then on: they must stay as they are until the next Build or Clear.
    /// Meshes too small to gain from a grid are left without one.
    void Build(const std::vector<float>& vertices, const std::vector<int>& indices, btQuantizedBvh& tree);
    void Clear();
    /// True when the grid answers rays (else the tree is walked).
    bool Ready() const { return !mCellStart.empty(); }
    /// The nearest crossing of the segment from -> to: its fraction of the way and the triangle's normal
    /// facing the ray's start (not normalised), as Bullet's `btTriangleRaycastCallback` reports it.
    bool Raycast(const btVector3& from, const btVector3& to, float& fraction, btVector3& normal) const;

private:
    struct Cell {
        float lo;
        float hi;
    };
    int CellX(float x) const;
    int CellZ(float z) const;

    float mOriginX = 0.0f;
    float mOriginZ = 0.0f;
    float mCellSize = 1.0f;
    float mInverseCell = 1.0f;
    int mCountX = 0;
    int mCountZ = 0;
    /// Per cell, where its list starts in mEntries (one more entry closes the last list).
    std::vector<uint32_t> mCellStart;
    /// Per cell, the height range of the triangles listed.
    std::vector<Cell> mHeights;
    int mBlocksX = 0;
    int mBlocksZ = 0;
    /// Per block of cells, the height range of its cells.
    std::vector<Cell> mBlockHeights;
    /// Per cell's list, the ranks of its triangles (their leaves' places in the tree walk), ascending.
    std::vector<uint32_t> mEntries;
    const std::vector<float>* mVertices = nullptr;
    /// The corners of each triangle by rank: three vertex numbers each.
    std::vector<uint32_t> mCorners;
};

} // namespace eng
