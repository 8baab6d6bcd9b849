// Regroups the renderers of a city block by material, one merged child per material.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
class Material;
} // namespace eng

namespace game {

/// At start-up: one new child per distinct material of the renderers below, each with a CombineMesh,
/// and every renderer moved under the child of its material.
class SetCombine : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Material>> Materials;
    std::vector<eng::Ref<eng::GameObject>> Children;

    void Start() override;
};

} // namespace game
