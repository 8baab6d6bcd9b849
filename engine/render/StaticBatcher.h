// Merges the meshes of static renderers into one mesh per grid cell and drawing state.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Material;
class MeshRenderer;
class Scene;
class Texture;

/// Static opaque renderers are merged per cell of a square grid on the ground plane, per layer and per
/// drawing state (lit or not, texture, shadow flags). Material colours are baked into the vertex colours,
/// so materials that differ only in colour share one merged mesh. Each merged mesh is culled as a whole.
/// A renderer wider than cSplitSize (terrain, long roads) is cut by triangle into tiles of cTileSize
/// instead, so that only the tiles in view are drawn.
class StaticBatcher {
public:
    /// Side of a grid cell in metres.
    static constexpr float cCellSize = 64.0f;
    /// Renderers wider or deeper than this many metres are cut into tiles.
    static constexpr float cSplitSize = 256.0f;
    /// Side of a tile in metres.
    static constexpr float cTileSize = 192.0f;

    /// A batch whose box is further than this from the camera is drawn with its far mesh.
    static constexpr float cFarDistance = 100.0f;
    /// A batch whose box is further than this is drawn with its distant mesh (a pixel there covers three
    /// times what it covers at the far distance).
    static constexpr float cDistantDistance = 300.0f;

    struct Batch {
        std::shared_ptr<Mesh> mesh;
        /// The merged far triangles of its meshes (Mesh::FarTriangles), over only the vertices they use;
        /// nullptr when none of its meshes has any.
        std::shared_ptr<Mesh> farMesh;
        /// The same for the distant triangles (Mesh::DistantTriangles); nullptr when none has any.
        std::shared_ptr<Mesh> distantMesh;
        Bounds bounds;
        int layer = 0;
        std::shared_ptr<Texture> texture;
        bool lit = true;
        bool castShadows = true;
        bool receiveShadows = true;
    };

    /// The mesh to draw a batch with, seen from `eye`.
    static Mesh* MeshSeenFrom(const Batch& batch, const Vector3& eye);

    /// True when the merged meshes no longer match the static renderers of `scene`.
    bool IsStale(const Scene& scene) const;
    /// Rebuilds from the active static renderers of `scene`.
    void Rebuild(const Scene& scene);
    const std::vector<Batch>& Batches() const { return mBatches; }

private:
    struct Source {
        std::weak_ptr<Material> material;
        uint64_t version = 0;
    };
    struct MeshSource {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
    };
    std::vector<Batch> mBatches;
    std::vector<Source> mMaterials;
    std::vector<MeshSource> mMeshes;
    const Scene* mScene = nullptr;
    uint64_t mRevision = 0;
    uint32_t mGeneration = 0;
};

} // namespace eng
