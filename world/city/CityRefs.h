// What the city builder hands to the gameplay builder: its roots and the spots the game places things at.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>
#include <vector>

namespace world {

/// One stunt ramp in the park: cars start at `base` (a metre before its foot), run up to `top` (rising
/// along +z) and fly through `reward`.
struct RampSpot {
    eng::Vector3 base;
    eng::Vector3 top;
    /// Where the jump's reward zone floats ("+100", "+200", "+300" by ramp).
    eng::Vector3 reward;
};

/// A way into a building that the game enters by teleport: a zone at the door outside, where the player
/// is put inside, a zone inside by the door and where the player is put back outside.
struct DoorSpots {
    eng::Vector3 outsideZone;
    eng::Vector3 inside;
    eng::Vector3 insideZone;
    eng::Vector3 outside;
};

/// Roots and spots of the built city. Points are on the walkable surface unless said otherwise.
struct CityRefs {
    eng::Ref<eng::GameObject> city;
    eng::Ref<eng::GameObject> terrain;
    eng::Ref<eng::GameObject> roads;
    eng::Ref<eng::GameObject> buildings;
    eng::Ref<eng::GameObject> furniture;
    eng::Ref<eng::GameObject> sun;

    /// Centre of the helicopter pad's deck.
    eng::Vector3 helipadCentre;
    /// Half the side of the pad's deck.
    float helipadHalfSize = 0.0f;

    DoorSpots garage;
    /// Where the three cars on sale stand inside the garage (facing -z, towards the door).
    std::array<eng::Vector3, 3> garageCarStands;
    /// The buying zone in front of each car.
    std::array<eng::Vector3, 3> buyCarSpots;

    DoorSpots gunStore;
    /// The three counters inside the gun store.
    std::array<eng::Vector3, 3> buyWeaponSpots;
    /// The range's firing spot (its start pad); the shooter faces +z.
    eng::Vector3 rangeFiringSpot;
    /// Middle of the targets' sliding line, at chest height; targets slide along x.
    eng::Vector3 rangeTargetCentre;
    float rangeHalfWidth = 0.0f;

    /// The park: where the stunt mission starts and where it ends.
    eng::Vector3 stuntsEnter;
    eng::Vector3 stuntFinish;
    /// Lowest ramp first (+100, +200, +300).
    std::array<RampSpot, 3> ramps;

    /// The five buyable buildings: the zone at each door and the spot a saved game starts at.
    std::array<eng::Vector3, 5> houseDoors;
    std::array<eng::Vector3, 5> houseStarts;

    /// The dirt track loop in the mountains (closed, about 10 units apart) and the spur from the city.
    std::vector<eng::Vector3> mountainTrack;
    std::vector<eng::Vector3> mountainSpur;
};

} // namespace world
