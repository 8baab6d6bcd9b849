// The street furniture a fast car knocks over: each piece its own object, drawn from one shared mesh
// per kind so that all pieces of a kind in view draw together.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Makes lamp posts, bins, benches and hydrants standing on the sidewalk, each with its collider and
/// the component that lets it give way.
class StreetPropKit {
public:
    /// A lamp post on `base`, its arm and lamp reaching over the road along `towardsRoad`.
    static void LampPost(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& base,
                         const eng::Vector3& towardsRoad);
    static void Bin(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& base);
    /// A bench whose seat faces away from its back along the turned -z axis.
    static void Bench(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& base, float yawDegrees);
    static void Hydrant(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& base);
};

} // namespace world
