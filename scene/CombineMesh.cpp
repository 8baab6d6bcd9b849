#include "scene/CombineMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace game {

void CombineMesh::Start() {
    eng::GameObject& self = GetGameObject();
    const std::vector<eng::MeshRenderer*> renderers = self.GetComponentsInChildren<eng::MeshRenderer>();
    std::vector<eng::CombineInstance> pieces;
    pieces.reserve(renderers.size());
    bool allStatic = !renderers.empty();
    for (eng::MeshRenderer* renderer : renderers) {
        eng::GameObject& source = renderer->GetGameObject();
        eng::CombineInstance piece;
        if (auto* filter = source.GetComponent<eng::MeshFilter>()) {
            piece.mesh = filter->GetMesh();
            // The piece is put away for good below: the merge holds its shape from now on.
            if (&source != &self) {
                filter->SetMesh(nullptr);
            }
        }
        // Rotation and scale of the object in the world, placed by its local position.
        piece.transform = eng::Matrix4x4::LocalToWorld(source.GetTransform());
        const eng::Vector3 local = source.GetTransform().LocalPosition();
        piece.transform.SetColumn(3, {local.x, local.y, local.z, 0.0f});
        pieces.push_back(piece);
        if (&source != &self) {
            allStatic = allStatic && renderer->IsStatic();
        }
        source.SetActive(false);
    }
    auto* filter = self.GetComponent<eng::MeshFilter>();
    if (filter == nullptr) {
        filter = self.AddComponent<eng::MeshFilter>();
    }
    auto combined = std::make_shared<eng::Mesh>();
    combined->CombineMeshes(pieces);
    filter->SetMesh(combined);
    self.SetActive(true);
    // A merge of scenery that never moves is drawn with the other static batches.
    if (auto* own = self.GetComponent<eng::MeshRenderer>(); own != nullptr && allStatic) {
        own->SetStatic(true);
    }
}

} // namespace game
