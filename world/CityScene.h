// "FreeRoam 2": the city scene, built in stages so that it can load in the background.
#pragma once

#include "engine/core/SceneManager.h"
#include "world/city/CityRefs.h"

#include <vector>

namespace eng {
class Scene;
} // namespace eng

namespace world {

/// Assembles the city: the world, the traffic network, the player with the cameras, the HUD and the
/// game's controllers, and wires the components to each other as the scene's references.
class CityScene {
public:
    /// The build stages, in order (one per frame when loading in the background).
    static std::vector<eng::SceneManager::Stage> Stages();

private:
    static void BuildWorld(eng::Scene& scene);
    static void BuildVehicles(eng::Scene& scene);

    /// The spots of the city being built, for the later stages of the same load.
    static inline CityRefs sCity;
};

} // namespace world
