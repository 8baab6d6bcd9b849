/*
 * Three passes run in order: list the distinct materials, create a child for each, then move the
 * renderers under the child whose name matches. The children must exist before the moves, and the
 * moves must be done before a child's `CombineMesh` starts, because it merges only what is below
 * it then.
 */
#include "scene/SetCombine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/CombineMesh.h"

#include <algorithm>

namespace game {

void SetCombine::Start() {
    eng::GameObject& self = GetGameObject();
    for (eng::MeshRenderer* renderer : self.GetComponentsInChildren<eng::MeshRenderer>()) {
        const auto& material = renderer->GetSharedMaterial();
        // Distinct means a different material object, not a different name.
        if (material != nullptr &&
            std::find(Materials.begin(), Materials.end(), material) == Materials.end()) {
            Materials.push_back(material);
        }
    }
    // Sized to match, so `Children[i]` belongs to `Materials[i]`.
    Children.assign(Materials.size(), nullptr);
    eng::Scene& scene = self.GetScene();
    for (size_t i = 0; i < Materials.size(); ++i) {
        // The child takes the material's name, which the matching below relies on.
        eng::GameObject& child = *scene.CreateGameObject(Materials[i]->Name());
        child.AddComponent<eng::MeshFilter>();
        child.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Materials[i]);
        child.AddComponent<CombineMesh>();
        Children[i] = &child;
        child.GetTransform().SetParent(&self.GetTransform(), true);
    }
    for (eng::MeshRenderer* renderer : self.GetComponentsInChildren<eng::MeshRenderer>()) {
        // Reading the renderer's own material gives it a private copy named "<material> (Instance)".
        const auto& own = renderer->GetMaterial();
        if (own == nullptr || own->Name() == "Default-Material (Instance)") {
            continue;
        }
        for (const auto& child : Children) {
            if (child != nullptr && own->Name() == child->Name() + " (Instance)") {
                renderer->GetGameObject().GetTransform().SetParent(&child->GetTransform(), true);
                // The first child with a matching name takes the renderer.
                break;
            }
        }
    }
}

} // namespace game
