// Sets one of three shaders on every material of the city, on request.
#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace eng {
class Material;
class Shader;
} // namespace eng

namespace game {

/// Collects the materials under the object named "City" and swaps their shader, each when its flag is
/// raised (scene values).
class ReplaceShaders : public eng::Component {
public:
    bool GetMaterials = false;
    bool SetShaders = false;
    int ShaderInt = 1;
    std::shared_ptr<const eng::Shader> Shader1;
    std::shared_ptr<const eng::Shader> Shader2;
    std::shared_ptr<const eng::Shader> Shader3;
    std::vector<std::shared_ptr<eng::Material>> Materials;

    void Update() override;

    static void Register();
};

} // namespace game
