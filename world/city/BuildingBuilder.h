// The city's buildings: bodies with window facades and roof clutter, their colliders, and the five
// buildings the player can buy.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

class CityChunks;
class MeshBuilder;
struct CityRefs;

/// Builds every lot of the city plan as a static building on the layer "Building".
class BuildingBuilder {
public:
    /// Makes "Buildings" under `parent` with one "Building" collider per lot, the looks merged into
    /// `chunks`, and the door spots of the buyable buildings in `refs`. Returns the "Buildings" object.
    static eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent, CityChunks& chunks,
                                  CityRefs& refs);

    /// Walls with windows (shop fronts on the ground floor when `shops`), roof, parapet and roof clutter
    /// for a box of `size` standing on `base`.
    static void Body(MeshBuilder& b, const eng::Vector3& base, const eng::Vector3& size, int style,
                     const eng::Color& tint, uint32_t seed, bool shops);
    /// A solid box on the layer "Building" named `name`, standing on `base`; the caller draws its walls and
    /// roof round the same box (it hides what stands behind it from the camera).
    static eng::GameObject* Solid(eng::Scene& scene, eng::Transform* parent, const char* name,
                                  const eng::Vector3& base, const eng::Vector3& size);
    /// The facade style and colour of a lot, by its plan palette and height.
    static int StyleFor(int palette, float height);
    static eng::Color TintFor(int style, uint32_t seed);
};

} // namespace world
