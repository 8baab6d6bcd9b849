/*
 * Registers the city's layer names with the engine, takes two of the layers out of collision
 * handling and works out which layers the main camera draws, all from the numbers in the header.
 */
#include "world/GameLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace world {

void GameLayers::Define() {
    eng::LayerMask::Define(Waypoints, "Ignore Raycast");
    eng::LayerMask::Define(Player, "Player");
    eng::LayerMask::Define(Weapons, "Weapons");
    eng::LayerMask::Define(Pedestrians, "Pedestrians");
    eng::LayerMask::Define(Cars, "Cars");
    eng::LayerMask::Define(Helicopter, "Helicopter");
    eng::LayerMask::Define(AIVehicle, "AIVehicle");
    eng::LayerMask::Define(MapIcons, "MapIcons");
    eng::LayerMask::Define(MapGround, "MapGround");
    eng::LayerMask::Define(Building, "Building");
    eng::LayerMask::Define(Ground, "Ground");
    eng::LayerMask::Define(Markers, "Markers");
    eng::LayerMask::Define(Boundary, "Boundary");
    // Waypoint markers are found by ray casts only; nothing bumps into them or reports touching them.
    for (int layer = 0; layer < 32; ++layer) {
        eng::Physics::IgnoreLayerCollision(Waypoints, layer);
        eng::Physics::IgnoreLayerCollision(Markers, layer);
    }
}

unsigned GameLayers::MainCameraMask() {
    unsigned mask = eng::LayerMask::cEverything;
    // Bits 14 to 17 are cleared by number, so 16 and 17, which have no name here, are hidden too;
    // Building at 18 is drawn again.
    for (int layer = 14; layer <= 17; ++layer) {
        mask &= ~(1u << layer);
    }
    return mask;
}

} // namespace world
