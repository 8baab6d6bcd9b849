// "FreeRoam 2": the city scene, built in stages so that it can load in the background.
#pragma once

#include "engine/core/SceneManager.h"
#include "world/city/CityRefs.h"

#include <vector>

namespace eng {
class Scene;
} // namespace eng

namespace world {

/// Assembles the city from its builders: the world, the traffic network, the player with the cameras, the
/// pedestrians, the helicopter, the map camera, the HUD with the game's controllers, then the places.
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
