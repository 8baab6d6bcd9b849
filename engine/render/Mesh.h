// Triangle mesh data (positions, normals, colours, uv, indices) and its GPU copy.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Mesh;

/// One piece of a combined mesh: a mesh (may be null, then it adds nothing) placed by a matrix.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform;
};

/// A mesh in its own local space. Triangles are wound clockwise seen from their front; missing normals,
/// colours or uvs read as up, white and zero. The GPU copy is made (or refreshed) on the next draw
/// after any change.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : mName(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return mVertices; }
    const std::vector<Vector3>& Normals() const { return mNormals; }
    const std::vector<Color>& Colors() const { return mColors; }
    const std::vector<Vector2>& UVs() const { return mUVs; }
    /// Three indices per triangle.
    const std::vector<uint32_t>& Triangles() const { return mIndices; }
    /// The triangles to draw from far away instead (fine detail left out, flat stand-ins for it put in),
    /// over the same vertices; empty when the mesh looks the same from everywhere.
    const std::vector<uint32_t>& FarTriangles() const { return mFarIndices; }
    void SetFarTriangles(std::vector<uint32_t> indices);
    /// The triangles to draw from further still (beyond the distant distance, where a pixel covers three
    /// times as much), over the same vertices; empty when they are the far ones.
    const std::vector<uint32_t>& DistantTriangles() const { return mDistantIndices; }
    void SetDistantTriangles(std::vector<uint32_t> indices);
    /// The far triangles as a mesh of their own, holding only the vertices they use (made on the first
    /// call after a change, for drawing instances from afar); null when there are no far triangles.
    Mesh* FarMesh();
    int VertexCount() const { return mLetGo ? mLetGoVertices : static_cast<int>(mVertices.size()); }
    int TriangleCount() const { return mLetGo ? mLetGoIndices / 3 : static_cast<int>(mIndices.size() / 3); }

    /// Replaces the positions and recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<Vector2> uvs);
    void SetTriangles(std::vector<uint32_t> indices);
    /// Replaces everything at once (one bounds pass, one upload); the far and distant triangles are dropped.
    void SetData(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Color> colors,
                 std::vector<Vector2> uvs, std::vector<uint32_t> indices);
    /// Replaces everything with the triangles `indices` picks from the given lists, holding only the vertices
    /// they use (a missing normal, colour or uv takes its default).
    void SetPicked(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                   const std::vector<Color>& colors, const std::vector<Vector2>& uvs,
                   const std::vector<uint32_t>& indices);
    /// Drops all data.
    void Clear();
    /// Face normals averaged per vertex (shared vertices are smoothed, split ones stay hard).
    void RecalculateNormals();
    void RecalculateBounds();
    /// Local-space box around every vertex; empty for an empty mesh.
    const Bounds& GetBounds() const { return mBounds; }
    /// Replaces this mesh with every piece's vertices moved by its matrix, one after the other; normals
    /// follow the matrix's inverse transpose and mirroring matrices keep the triangles facing out. When any
    /// piece has far triangles, the whole has them too: those pieces' far ones and the others' own; the
    /// same for distant ones (a piece's distant, else far, else own triangles).
    void CombineMeshes(const std::vector<CombineInstance>& pieces);

    /// Bumped on every change.
    uint64_t Version() const { return mVersion; }
    /// Marks the mesh as rewritten often (per-frame batches): the GPU buffer is streamed.
    void MarkDynamic() { mDynamic = true; }
    /// For a mesh made only to be drawn (a merged static batch): once uploaded, its lists are let go, so
    /// that it is held once, by the GL, not twice. It still draws and keeps its counts and bounds; it
    /// cannot be drawn in a later GL context (its maker builds it anew then) and reads as empty.
    void LetGoOnUpload() { mLetGoOnUpload = true; }

    /// Uploads if needed and binds the vertex array for drawing; false when there is nothing to draw or
    /// no GL context. For the renderer.
    bool Bind();

private:
    void Touch();
    void ReleaseGpu();

    std::string mName;
    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Color> mColors;
    std::vector<Vector2> mUVs;
    std::vector<uint32_t> mIndices;
    std::vector<uint32_t> mFarIndices;
    std::vector<uint32_t> mDistantIndices;
    std::unique_ptr<Mesh> mFarMesh;
    uint64_t mFarMeshVersion = 0;
    Bounds mBounds = Bounds::Empty();
    uint64_t mVersion = 1;
    bool mDynamic = false;
    bool mLetGoOnUpload = false;
    bool mLetGo = false;
    int mLetGoVertices = 0;
    int mLetGoIndices = 0;

    uint32_t mVao = 0;
    uint32_t mVbo = 0;
    uint32_t mIbo = 0;
    uint32_t mGeneration = 0;
    uint64_t mUploadedVersion = 0;
    size_t mVboCapacity = 0;
    size_t mIboCapacity = 0;
};

} // namespace eng
