/*
 * Two request flags are polled each frame and lowered once handled, so each raise acts once.
 * Collection runs before the shader change, so raising both in the same frame also covers the
 * materials just found. The list is kept between requests, and a repeated collection adds only new
 * entries.
 */
#include "scene/ReplaceShaders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace game {

void ReplaceShaders::Update() {
    if (GetMaterials) {
        // With no "City" object the request is still used up, and the list stays as it was.
        if (eng::GameObject* city = eng::GameObject::Find("City")) {
            for (eng::MeshRenderer* renderer : city->GetComponentsInChildren<eng::MeshRenderer>()) {
                const auto& material = renderer->GetSharedMaterial();
                // Many renderers share a material, so it is compared by pointer and listed once.
                if (material != nullptr &&
                    std::find(Materials.begin(), Materials.end(), material) == Materials.end()) {
                    Materials.push_back(material);
                }
            }
        }
        GetMaterials = false;
    }
    if (SetShaders) {
        // A number outside 1 to 3, or an unset shader, gives null and leaves the materials
        // unchanged.
        const std::shared_ptr<const eng::Shader> chosen = ShaderInt == 1   ? Shader1
                                                          : ShaderInt == 2 ? Shader2
                                                          : ShaderInt == 3 ? Shader3
                                                                           : nullptr;
        if (chosen != nullptr) {
            for (const auto& material : Materials) {
                material->SetShader(chosen);
            }
        }
        SetShaders = false;
    }
}

void ReplaceShaders::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("ReplaceShaders", "GetMaterials", &ReplaceShaders::GetMaterials);
    registry.Field("ReplaceShaders", "SetShaders", &ReplaceShaders::SetShaders);
    registry.Field("ReplaceShaders", "ShaderInt", &ReplaceShaders::ShaderInt);
}

} // namespace game
