// Merges the meshes of every renderer below its object into one mesh on its object.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// At start-up: collects the active renderers of its hierarchy (its own included), merges their meshes
/// into one on its own mesh filter, and switches the source objects off.
class CombineMesh : public eng::Component {
public:
    void Start() override;
};

} // namespace game
