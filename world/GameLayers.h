// The layers of the city scene: what each number holds and its name.
#pragma once

namespace world {

/// Layer numbers of the game's objects. Waypoint markers sit on layer 2 (searched with mask 4);
/// bullet marks are never made on layers 8 to 10; the main camera never shows layers 14 to 17.
class GameLayers {
public:
    static constexpr int Default = 0;
    static constexpr int Waypoints = 2;
    static constexpr int UI = 5;
    static constexpr int Player = 8;
    static constexpr int Weapons = 9;
    static constexpr int Pedestrians = 10;
    static constexpr int Cars = 11;
    static constexpr int Helicopter = 12;
    static constexpr int AIVehicle = 13;
    /// Map icons and the minimap's own ground, seen only by the map camera.
    static constexpr int MapIcons = 14;
    static constexpr int MapGround = 15;
    static constexpr int Building = 18;
    static constexpr int Ground = 19;
    /// Marker boxes that ray casts find but nothing bumps into (the spot by a car's door).
    static constexpr int Markers = 20;
    /// The edge of the world over the sea wall: bodies bump into it, the gun's shots fly through it.
    static constexpr int Boundary = 21;

    /// Names the layers ("Cars", "Helicopter", "AIVehicle", "Building", ...); call once at start-up.
    static void Define();
    /// Every layer but those only the map camera draws.
    static unsigned MainCameraMask();
};

} // namespace world
