// Builds the city's pedestrians whole: the figure, its body and collider, its walk cycle and behaviour.
#pragma once

#include "engine/core/Prefab.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// One builder per pedestrian: every walker the city has is made here, by the spawner's templates.
class PedestrianBuilder {
public:
    /// How many looks the templates come in.
    static constexpr int cLooks = 12;
    /// Walkers move MovingForce / 50 units per frame: 1.2 gives a stroll of about 1.4 m/s at 60 frames.
    static constexpr float cMovingForce = 1.2f;

    /// A complete walker of one look: the "Pedestrian" figure with its rigid body and box collider, the
    /// legacy walk clip and a `CharacterAnimation` that walks a waypoint loop once it is given one.
    static eng::GameObject* Build(eng::Scene& scene, int look, eng::Transform* parent = nullptr);
    /// A template that builds that walker.
    static eng::PrefabRef Template(int look);
    /// "SpawnCharacters": the spawner with a template of every look and the given walk-loop groups.
    static eng::GameObject* BuildSpawner(eng::Scene& scene, const std::vector<eng::GameObject*>& loops);
};

} // namespace world
