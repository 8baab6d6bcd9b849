// The marker that floats over the current goal and the objective line under the money.
#pragma once

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

/// Builds the goal guide: a turning cone in the minimap's mission colour, pointing down at the current
/// goal, with `GoalGuide` wired to the mission message, the objective line and the map camera.
class GoalMarker {
public:
    /// Built after the HUD, the map camera and its tracked places.
    static eng::GameObject* Build(eng::Scene& scene);
};

} // namespace world
