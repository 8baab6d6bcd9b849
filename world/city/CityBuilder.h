// Builds the static city of "FreeRoam 2": ground, streets, buildings, special blocks, sun and sky.
#pragma once

#include "world/city/CityRefs.h"

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

/// Everything in the city that never moves, merged for few draw calls. Meshes are made without a
/// graphics device; the renderer uploads them when it first draws.
class CityBuilder {
public:
    /// Builds the city under a root named "City" (its "Terrain", "Roads" with "Road" pieces, "Buildings",
    /// "Street Furniture"), adds the sun and sets the sky, fog and ambient light.
    static CityRefs Build(eng::Scene& scene);
    /// The late-afternoon sun: one directional light named "Sun" with soft shadows.
    static eng::GameObject* AddSun(eng::Scene& scene);
    /// Sky, fog and ambient colours of the city.
    static void ApplyLooks();
};

} // namespace world
