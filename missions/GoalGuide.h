// Keeps the running mission's goal in view: a short line under the money and a marker over the goal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class RectTransform;
class Text;
class Transform;
} // namespace eng

namespace game {

class CameraScript;
class CompleteMissions;

/// On the floating goal marker. While a mission runs, `ObjectiveText` holds the mission's latest
/// instruction from `GameText` (without its "Mission N: " lead) and is the one place it is read: the
/// message line stays for news (a completion, a failure, the first hint). Between missions it names the
/// next mission's marker whenever the message line is off. The marker hovers `cHover`
/// metres over the current goal (the map camera's first tracked place) while a mission runs and over the
/// red mission marker between missions, bobbing and turning; while that goal is off the screen, `Pointer`
/// stands on a ring round the screen's centre on the goal's side, ahead at the top (not while aiming).
/// All of them hide when every mission is done.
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
    /// The HUD arrow that points to a goal off the screen; its picture points up at rotation 0.
    eng::Ref<eng::RectTransform> Pointer;
    /// The goal's bearing from the view's forward direction, in degrees clockwise seen from above (0 ahead,
    /// 90 to the right), while `Pointer` shows.
    float PointerBearing = 0.0f;
    /// Seconds left of the objective line's highlight after a new instruction arrives.
    float NewObjectiveTimer = 0.0f;
    /// The instruction shown, and the message it was taken from.
    std::string Objective;
    std::string LastMessage;

    /// Height of the marker over its goal's origin, in metres, and its bob and turn.
    static constexpr float cHover = 4.0f;
    static constexpr float cBob = 0.3f;
    static constexpr float cTurnDegreesPerSecond = 90.0f;
    /// The pointer's ring, as fractions of the screen's half width and half height: inside the corner
    /// controls and the minimap, outside the middle where the player looks.
    static constexpr float cRingX = 0.45f;
    static constexpr float cRingY = 0.5f;
    /// How long a new instruction shows in the highlight colour.
    static constexpr float cNewObjectiveSeconds = 2.5f;

    /// The instruction in a mission message: the text after "Mission N: " on one line, or "" for the end
    /// messages.
    static std::string InstructionOf(const std::string& message);

    /// The place the player heads for now, or nullptr when there is none.
    eng::Transform* CurrentGoal() const;

    void LateUpdate() override;

    static void Register();

private:
    void FollowGoal();
    void PointToGoal(const eng::Transform* goal);
    void UpdateObjective();

    /// The message line is faded out because it repeats the objective.
    bool mFadedMessage = false;
};

} // namespace game
