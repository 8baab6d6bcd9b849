// The trigger zone that goes with the player and makes traffic stop short of them.
#pragma once

namespace eng {
class GameObject;
} // namespace eng

namespace world {

/// Puts the zone tagged "PlayerArea" on the player. It is a sphere trigger on a body of its own, so
/// its contacts reach the traffic it touches but not the player's own zone handling.
class PlayerArea {
public:
    /// Reach of the zone from the player's centre: it touches a car in the near lane while the player
    /// stands on the sidewalk by the kerb, and a car heading at the player stands with its bumper about
    /// 6 m short (its sensor reaches 2.5 m ahead of it).
    static constexpr float cRadius = 3.5f;
    /// Height of the zone's centre above the player's feet.
    static constexpr float cHeight = 1.0f;

    static eng::GameObject& Build(eng::GameObject& player);
};

} // namespace world
