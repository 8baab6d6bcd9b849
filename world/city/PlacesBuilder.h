// The special blocks: the park with its stunt ramps, the helicopter pad, the garage, the gun store with
// its shooting range, and the plaza.
#pragma once

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

class CityChunks;
struct CityRefs;

/// Builds the blocks the plan marks as special and records their spots in `refs`. Solid parts go under
/// `buildings` (layer "Building"), ground pieces under `roads`, small props under `furniture`.
class PlacesBuilder {
public:
    static void Build(eng::Scene& scene, eng::Transform* buildings, eng::Transform* roads,
                      eng::Transform* furniture, CityChunks& chunks, CityRefs& refs);
};

} // namespace world
