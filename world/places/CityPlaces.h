// The named places of the city: the zones the game reacts to, the range, the missions and the map icons.
#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace world {

struct CityRefs;

/// Puts the city's named objects at the spots the city builder recorded. The objects carry their
/// colliders and children; the game's components are wired onto them by the scene's later stages.
class CityPlaces {
public:
    /// Needs the map camera "Camera1" already built.
    static void Build(eng::Scene& scene, const CityRefs& refs);
};

} // namespace world
