// Keeps the running mission's goal in view: a short line under the money and a marker over the goal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
class Transform;
} // namespace eng

namespace game {

class CameraScript;
class CompleteMissions;

/// On the floating goal marker. While a mission runs, `ObjectiveText` repeats the mission's latest
/// instruction from `GameText` (without its "Mission N: " lead) after the message itself has gone; the
/// marker hovers `cHover` metres over the current goal (the map camera's first tracked place) while a
/// mission runs and over the red mission marker between missions, bobbing and turning. Both hide when
/// every mission is done.
class GoalGuide : public eng::Component {
public:
    eng::Ref<eng::Text> GameText;
    eng::Ref<eng::Text> ObjectiveText;
    /// The minimap, whose first tracked place is the current goal.
    eng::Ref<CameraScript> Map;
    /// The mission chain, on the red mission marker.
    eng::Ref<CompleteMissions> Missions;
    /// The visible marker (a child of this object), shown only while there is a goal.
    eng::Ref<eng::Transform> Marker;
    /// The instruction shown, and the message it was taken from.
    std::string Objective;
    std::string LastMessage;

    /// Height of the marker over its goal's origin, in metres, and its bob and turn.
    static constexpr float cHover = 4.0f;
    static constexpr float cBob = 0.3f;
    static constexpr float cTurnDegreesPerSecond = 90.0f;

    /// The instruction in a mission message: the text after "Mission N: " on one line, or "" for the end
    /// messages.
    static std::string InstructionOf(const std::string& message);

    void LateUpdate() override;

    static void Register();

private:
    /// The place the player heads for now, or nullptr when there is none.
    eng::Transform* CurrentGoal() const;
    void FollowGoal();
    void UpdateObjective();
};

} // namespace game
