// The streets: asphalt with its markings, sidewalks with kerbs, the hill road's embankment, and the
// street furniture along them.
#pragma once

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

class CityChunks;
struct CityRefs;

/// Lays the streets of the city plan. Driving surfaces are colliders on the object "Roads" itself (the
/// traffic snaps to it by that name); sidewalks and the paved ground of the blocks are its children
/// named "Road". Furniture colliders go under "Street Furniture".
class StreetBuilder {
public:
    static void Build(eng::Scene& scene, eng::Transform* parent, CityChunks& chunks, CityRefs& refs);
};

} // namespace world
