// The developer's keyboard-driven test models, fenced in a pen on the plaza.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Builds the pen and its three models whole: "CarControls Car" on the "Vertical"/"Horizontal" axes,
/// "CarScript1 Car" on W/A/D and space, and the pushed cart "MoveObject Cart" on W/A/S/D.
class TestCars {
public:
    /// The pen's floor centre at `centre`.
    static eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& centre);

    /// Half the inner side of the pen.
    static constexpr float cPenHalfSize = 9.0f;
};

} // namespace world
