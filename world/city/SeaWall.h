// The sea wall round the land: a stone parapet along the shore and the edge of the world above it.
#pragma once

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Builds "SeaWall": a low stone wall with pillars that follows the ground just above the beaches on all
/// four coasts, whose collider rises far above the helicopter's ceiling, so that no car, walker or
/// helicopter leaves the land; and the rescue that puts a player found in the sea back on the shore.
class SeaWall {
public:
    /// The land inside the wall (x west to east, z south to north): just inside the line where the
    /// ground starts falling to the sea on each coast.
    static constexpr float cWest = -535.0f;
    static constexpr float cEast = 895.0f;
    static constexpr float cSouth = -555.0f;
    static constexpr float cNorth = 555.0f;
    /// The visible wall: its thickness and height above the ground on the land side.
    static constexpr float cThickness = 0.8f;
    static constexpr float cHeight = 1.3f;
    /// The solid part reaches this high, above the helicopter's ceiling.
    static constexpr float cTop = 400.0f;

    static eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent);
};

} // namespace world
