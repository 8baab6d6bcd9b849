// The named places of the city: the zones the game reacts to, the range, the missions and the map icons.
#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace world {

struct CityRefs;

/// Puts the city's named objects at the spots the city builder recorded, each built whole with its
/// colliders, children and the game's components. Needs the player, the vehicles and the HUD built.
class CityPlaces {
public:
    /// Needs the map camera "Camera1" already built.
    static void Build(eng::Scene& scene, const CityRefs& refs);
    /// Wires what the places built to the player and the helicopter: the range's doors and walls, the
    /// fire button, the save game and the traffic spawner. Runs after `Build`, with the HUD built.
    static void Wire(eng::Scene& scene);
};

} // namespace world
