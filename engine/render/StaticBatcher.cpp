// Grid-cell merging of static geometry.
#include "engine/render/StaticBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <map>
#include <tuple>

namespace eng {

namespace {

// Static opaque renderers with a mesh are merged; static transparent ones are drawn on their own.
bool Batchable(const MeshRenderer& renderer) {
    const auto& material = renderer.GetSharedMaterial();
    return renderer.IsStatic() && material && !material->IsTransparent() && renderer.GetMesh() != nullptr;
}

} // namespace

bool StaticBatcher::IsStale(const Scene& scene) const {
    if (mScene != &scene || mRevision != MeshRenderer::StaticRevision()) {
        return true;
    }
    for (const Source& s : mMaterials) {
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

void StaticBatcher::Rebuild(const Scene& scene) {
    using Key = std::tuple<int, int, int, const Texture*, bool, bool, bool>;
    struct Build {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<uint32_t> indices;
        Batch batch;
    };
    std::map<Key, Build> builds;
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
        const Matrix4x4 normalMatrix = m.Inverse().Transpose();
        const Vector3 centre = m.MultiplyPoint3x4(mesh.GetBounds().center);
        const int cx = static_cast<int>(std::floor(centre.x / cCellSize));
        const int cz = static_cast<int>(std::floor(centre.z / cCellSize));
        const Key key{cx,
                      cz,
                      renderer->GetGameObject().Layer(),
                      material->GetTexture().get(),
                      material->IsLit(),
                      renderer->CastShadows(),
                      renderer->ReceiveShadows()};
        Build& b = builds[key];
        if (!b.batch.mesh) {
            b.batch.layer = renderer->GetGameObject().Layer();
            b.batch.texture = material->GetTexture();
            b.batch.lit = material->IsLit();
            b.batch.castShadows = renderer->CastShadows();
            b.batch.receiveShadows = renderer->ReceiveShadows();
            b.batch.mesh = std::make_shared<Mesh>("Static batch");
        }
        const Vector3 x = m.MultiplyVector(Vector3::Right());
        const Vector3 y = m.MultiplyVector(Vector3::Up());
        const Vector3 z = m.MultiplyVector(Vector3::Forward());
        const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
        const Color tint = material->GetColor();
        const auto base = static_cast<uint32_t>(b.vertices.size());
        const auto& vertices = mesh.Vertices();
        for (size_t i = 0; i < vertices.size(); ++i) {
            b.vertices.push_back(m.MultiplyPoint3x4(vertices[i]));
            const Vector3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3::Up();
            b.normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
            const Color c = i < mesh.Colors().size() ? mesh.Colors()[i] : Color::White();
            b.colors.push_back(c * tint);
            b.uvs.push_back(i < mesh.UVs().size() ? mesh.UVs()[i] : Vector2{});
        }
        const auto& tris = mesh.Triangles();
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            b.indices.push_back(base + tris[i]);
            b.indices.push_back(base + tris[mirrored ? i + 2 : i + 1]);
            b.indices.push_back(base + tris[mirrored ? i + 1 : i + 2]);
        }
    }

    mBatches.clear();
    for (auto& [key, b] : builds) {
        b.batch.mesh->SetData(std::move(b.vertices), std::move(b.normals), std::move(b.colors),
                              std::move(b.uvs), std::move(b.indices));
        b.batch.bounds = b.batch.mesh->GetBounds();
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
}

} // namespace eng
