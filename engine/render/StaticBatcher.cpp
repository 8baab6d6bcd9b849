// Grid-cell merging of static geometry.
#include "engine/render/StaticBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace eng {

namespace {

// Static opaque renderers with a mesh are merged; static transparent ones are drawn on their own.
bool Batchable(const MeshRenderer& renderer) {
    // Rebuild dereferences the material and the mesh of each renderer that passes here without
    // testing them again, so both null tests have to stay.
    const auto& material = renderer.GetSharedMaterial();
    return renderer.IsStatic() && material && !material->IsTransparent() && renderer.GetMesh() != nullptr;
}

/// A mesh of the triangles `indices` picks from the vertex lists, holding only the vertices they use.
std::shared_ptr<Mesh> FarMesh(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                              const std::vector<Color>& colors, const std::vector<Vector2>& uvs,
                              const std::vector<uint32_t>& indices) {
    auto mesh = std::make_shared<Mesh>("Static batch from afar");
    mesh->LetGoOnUpload();
    mesh->SetPicked(vertices, normals, colors, uvs, indices);
    return mesh;
}

} // namespace

// Picks the level of detail by the distance from the eye to the nearest point of the batch's box,
// not to its centre, so a wide tile keeps its full mesh while the eye is close to any edge of it.
Mesh* StaticBatcher::MeshSeenFrom(const Batch& batch, const Vector3& eye) {
    if (!batch.farMesh && !batch.distantMesh) {
        return batch.mesh.get();
    }
    const Vector3 lo = batch.bounds.Min();
    const Vector3 hi = batch.bounds.Max();
    // Clamping each axis gives the box point closest to the eye, and the eye itself when it is
    // inside, for a distance of 0. With a box from x = 0 to 64 and an eye level with it at x =
    // -150, the squared distance is 22500: over 10000 but under 90000, so the far mesh is chosen.
    const Vector3 nearest(std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, lo.y, hi.y),
                          std::clamp(eye.z, lo.z, hi.z));
    const float distance = (nearest - eye).SqrMagnitude();
    // The larger distance is tested first because anything beyond it also passes the smaller test.
    // A batch without a distant mesh falls through to its far mesh, then to the full one.
    if (batch.distantMesh && distance > cDistantDistance * cDistantDistance) {
        return batch.distantMesh.get();
    }
    return batch.farMesh && distance > cFarDistance * cFarDistance ? batch.farMesh.get() : batch.mesh.get();
}

// Compares the stamps Rebuild stored last with the current ones, the single values before the
// walks over materials and meshes. Before the first Rebuild mScene is null, so the answer is true.
bool StaticBatcher::IsStale(const Scene& scene) const {
    // A new GL context cannot draw the merged meshes, which kept no copy of their lists.
    if (mScene != &scene || mRevision != MeshRenderer::StaticRevision() ||
        mGeneration != GraphicsDevice::ContextGeneration()) {
        return true;
    }
    for (const Source& s : mMaterials) {
        // Only weak references are held, so the batcher does not keep a material alive. One that
        // has expired counts as a change, as does a new version, since colours are baked into the
        // merged vertices.
        const auto material = s.material.lock();
        if (!material || material->Version() != s.version) {
            return true;
        }
    }
    for (const MeshSource& s : mMeshes) {
        const auto mesh = s.mesh.lock();
        if (!mesh || mesh->Version() != s.version) {
            return true;
        }
    }
    return false;
}

// Works in two passes: the first sorts every batchable renderer's triangles into builds by key,
// the second turns each build into meshes and a Batch. The stamps for IsStale are written at the
// end.
void StaticBatcher::Rebuild(const Scene& scene) {
    // Cell or tile coordinates, whether they are tiles, layer, texture, lit, casts and receives shadows.
    using Key = std::tuple<int, int, bool, int, const Texture*, bool, bool, bool>;
    struct Build {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<uint32_t> indices;
        std::vector<uint32_t> farIndices;
        std::vector<uint32_t> distantIndices;
        bool hasFar = false;
        bool hasDistant = false;
        Batch batch;
    };
    // The buildAt references and the Build pointers in remap rely on std::map never moving its
    // elements when others are inserted; a vector or a flat map would leave them dangling.
    std::map<Key, Build> builds;
    // Keyed by address so that a material shared by many renderers is checked once in IsStale, not
    // once per renderer.
    std::map<const Material*, Source> materials;
    std::map<const Mesh*, MeshSource> meshes;

    for (MeshRenderer* renderer : MeshRenderer::Active()) {
        if (&renderer->GetGameObject().GetScene() != &scene || !Batchable(*renderer)) {
            continue;
        }
        const std::shared_ptr<Material>& material = renderer->GetSharedMaterial();
        const std::shared_ptr<Mesh>& meshPtr = renderer->GetComponent<MeshFilter>()->GetMesh();
        const Mesh& mesh = *meshPtr;
        materials[material.get()] = {material, material->Version()};
        meshes[&mesh] = {meshPtr, mesh.Version()};

        const Matrix4x4 m = Matrix4x4::LocalToWorld(renderer->GetTransform());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
        // with a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is
        // normalised.
        const Matrix4x4 normalMatrix = m.Inverse().Transpose();
        const int layer = renderer->GetGameObject().Layer();
        // Finds or creates the build for a cell or tile. The flag in the key keeps cell (0, 0), 64
        // m wide, apart from tile (0, 0), 192 m wide.
        auto buildAt = [&](int cx, int cz, bool tiled) -> Build& {
            Build& b = builds[Key{cx, cz, tiled, layer, material->GetTexture().get(), material->IsLit(),
                                  renderer->CastShadows(), renderer->ReceiveShadows()}];
            // A null mesh marks a build that was just created. Later renderers with the same key
            // share these settings, so they are filled in once.
            if (!b.batch.mesh) {
                b.batch.layer = layer;
                b.batch.texture = material->GetTexture();
                b.batch.lit = material->IsLit();
                b.batch.castShadows = renderer->CastShadows();
                b.batch.receiveShadows = renderer->ReceiveShadows();
                b.batch.mesh = std::make_shared<Mesh>("Static batch");
                b.batch.mesh->LetGoOnUpload();
            }
            return b;
        };
        const Vector3 x = m.MultiplyVector(Vector3::Right());
        const Vector3 y = m.MultiplyVector(Vector3::Up());
        const Vector3 z = m.MultiplyVector(Vector3::Forward());
        // A negative triple product of the transformed axes means the transform mirrors, which
        // reverses the winding of each triangle; the corner order is swapped below to turn it
        // back.
        const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
        const Color tint = material->GetColor();
        const auto& vertices = mesh.Vertices();
        std::vector<Vector3> world(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            world[i] = m.MultiplyPoint3x4(vertices[i]);
        }
        // Appends one vertex in world space. Missing attributes get defaults (normal up, colour
        // white, uv zero) so that the four lists stay the same length.
        auto pushVertex = [&](Build& b, size_t i) {
            b.vertices.push_back(world[i]);
            const Vector3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3::Up();
            b.normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
            const Color c = i < mesh.Colors().size() ? mesh.Colors()[i] : Color::White();
            b.colors.push_back(c * tint);
            b.uvs.push_back(i < mesh.UVs().size() ? mesh.UVs()[i] : Vector2{});
        };
        const auto& tris = mesh.Triangles();
        const Bounds bounds = Frustum::TransformBounds(mesh.GetBounds(), m);
        // Extents are half sizes, hence the doubling: 100 gives 200 m and stays whole, 150 gives
        // 300 m and is cut. Height plays no part.
        if (std::max(bounds.extents.x, bounds.extents.z) * 2.0f <= cSplitSize) {
            // The whole object goes to the cell of its centre.
            Build& b = buildAt(static_cast<int>(std::floor(bounds.center.x / cCellSize)),
                               static_cast<int>(std::floor(bounds.center.z / cCellSize)), false);
            // Must be read before the vertices are pushed. If the build already holds 100
            // vertices, this mesh's index 3 becomes 103.
            const auto base = static_cast<uint32_t>(b.vertices.size());
            for (size_t i = 0; i < vertices.size(); ++i) {
                pushVertex(b, i);
            }
            const auto pushTriangles = [&](const std::vector<uint32_t>& from, std::vector<uint32_t>& to) {
                for (size_t i = 0; i + 2 < from.size(); i += 3) {
                    to.push_back(base + from[i]);
                    to.push_back(base + from[mirrored ? i + 2 : i + 1]);
                    to.push_back(base + from[mirrored ? i + 1 : i + 2]);
                }
            };
            pushTriangles(tris, b.indices);
            b.hasFar = b.hasFar || !mesh.FarTriangles().empty();
            // A mesh without far triangles adds its full ones, and one without distant triangles
            // adds its far ones, so it does not vanish from a cell where another mesh has simpler
            // lists.
            const std::vector<uint32_t>& far = mesh.FarTriangles().empty() ? tris : mesh.FarTriangles();
            pushTriangles(far, b.farIndices);
            b.hasDistant = b.hasDistant || !mesh.DistantTriangles().empty();
            pushTriangles(mesh.DistantTriangles().empty() ? far : mesh.DistantTriangles(), b.distantIndices);
            continue;
        }
        // Ground and roads that span the city are cut into tiles by triangle, so that the view and the
        // sun draw only the tiles they see. Each list (near, far, distant) is cut by its own triangles.
        constexpr uint32_t cUnset = 0xffffffffu;
        // For each build this renderer touches, maps a source vertex to its place in that build.
        // It is made anew per renderer, since the indices mean nothing for another mesh.
        std::map<Build*, std::vector<uint32_t>> remap;
        const std::vector<uint32_t>& far = mesh.FarTriangles().empty() ? tris : mesh.FarTriangles();
        const std::vector<uint32_t>& distant =
            mesh.DistantTriangles().empty() ? far : mesh.DistantTriangles();
        for (int level = 0; level < 3; ++level) {
            const std::vector<uint32_t>& from = level == 0 ? tris : (level == 1 ? far : distant);
            for (size_t i = 0; i + 2 < from.size(); i += 3) {
                const Vector3 centroid = (world[from[i]] + world[from[i + 1]] + world[from[i + 2]]) / 3.0f;
                // The centroid puts each triangle in exactly one tile, even when its corners lie
                // in several. Floor rather than a plain cast keeps tiles even across zero: x = -10
                // gives tile -1, x = 10 tile 0.
                Build& b = buildAt(static_cast<int>(std::floor(centroid.x / cTileSize)),
                                   static_cast<int>(std::floor(centroid.z / cTileSize)), true);
                b.hasFar = b.hasFar || (level == 1 && !mesh.FarTriangles().empty());
                b.hasDistant = b.hasDistant || (level == 2 && !mesh.DistantTriangles().empty());
                std::vector<uint32_t>& index = remap[&b];
                if (index.empty()) {
                    index.assign(vertices.size(), cUnset);
                }
                std::vector<uint32_t>& to =
                    level == 0 ? b.indices : (level == 1 ? b.farIndices : b.distantIndices);
                for (const size_t corner : {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2}) {
                    const uint32_t v = from[corner];
                    // A vertex is copied into a tile once, however many triangles or levels use it
                    // there; one used in two tiles is copied into both.
                    if (index[v] == cUnset) {
                        index[v] = static_cast<uint32_t>(b.vertices.size());
                        pushVertex(b, v);
                    }
                    to.push_back(index[v]);
                }
            }
        }
    }

    mBatches.clear();
    // Each batch goes to the GL as soon as it is made, so that its lists are let go before the next one's
    // are made and the whole city is never held twice at once.
    for (auto& [key, b] : builds) {
        // The far and distant meshes have to be made before SetData below, which moves the vertex
        // lists away.
        if (b.hasFar) {
            b.batch.farMesh = FarMesh(b.vertices, b.normals, b.colors, b.uvs, b.farIndices);
            b.batch.farMesh->Bind();
        }
        if (b.hasDistant) {
            b.batch.distantMesh = FarMesh(b.vertices, b.normals, b.colors, b.uvs, b.distantIndices);
            b.batch.distantMesh->Bind();
        }
        b.batch.mesh->SetData(std::move(b.vertices), std::move(b.normals), std::move(b.colors),
                              std::move(b.uvs), std::move(b.indices));
        b.batch.bounds = b.batch.mesh->GetBounds();
        b.batch.mesh->Bind();
        // Swapping with an empty vector frees the memory at once, where clear() would keep the
        // capacity until builds is destroyed.
        std::vector<uint32_t>().swap(b.farIndices);
        std::vector<uint32_t>().swap(b.distantIndices);
        mBatches.push_back(std::move(b.batch));
    }
    mMaterials.clear();
    for (auto& [ptr, source] : materials) {
        mMaterials.push_back(source);
    }
    mMeshes.clear();
    for (auto& [ptr, source] : meshes) {
        mMeshes.push_back(source);
    }
    mScene = &scene;
    mRevision = MeshRenderer::StaticRevision();
    mGeneration = GraphicsDevice::ContextGeneration();
}

} // namespace eng
