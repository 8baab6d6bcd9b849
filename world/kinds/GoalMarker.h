// The marker that floats over the current goal and the objective line under the money.
#pragma once

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace game {
class GoalGuide;
} // namespace game

namespace world {

/// Builds the goal guide: a turning cone in the minimap's mission colour, pointing down at the current
/// goal, with `GoalGuide` wired to the mission message, the objective line, the map camera and the HUD's
/// goal pointer, and the minimap's route line to the same goal.
class GoalMarker {
public:
    /// Built after the HUD, the map camera and its tracked places.
    static eng::GameObject* Build(eng::Scene& scene);

private:
    /// The minimap's route line from the player to the guide's goal, over the city's lane graph.
    static void BuildRoute(eng::Scene& scene, eng::GameObject& root, game::GoalGuide& guide);
};

} // namespace world
