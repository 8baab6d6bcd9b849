// Places pedestrians on the waypoint loops once at start-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

/// Twenty attempts to put a pedestrian on a free spot of one of the first five waypoint loops.
class SpawnCharacters : public eng::Component {
public:
    /// Pedestrian templates.
    std::vector<eng::PrefabRef> Characters1;
    /// Waypoint groups; each group's box colliders, in hierarchy order, form one loop.
    std::vector<eng::Ref<eng::GameObject>> WayPoints1;
    bool Spawn = false;

    static constexpr int cAttempts = 20;
    static constexpr int cLoops = 5;

    void Start() override;
};

} // namespace game
