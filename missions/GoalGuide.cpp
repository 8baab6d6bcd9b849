#include "missions/GoalGuide.h"

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flags/CompleteMissions.h"
#include "flags/GunIK.h"
#include "missions/CompleteMissions.h"

#include <algorithm>

namespace game {

std::string GoalGuide::InstructionOf(const std::string& message) {
    // The end messages must be ruled out first: "Mission Completed" also begins with "Mission "
    // and would otherwise pass through as an instruction.
    if (message.rfind("Mission Completed", 0) == 0 || message.rfind("Didn't complete", 0) == 0) {
        return "";
    }
    std::string instruction = message;
    if (message.rfind("Mission ", 0) == 0) {
        // "Mission 3: Find\nthe car" becomes "Find the car". Text without the lead or without ": "
        // is kept whole.
        if (const size_t colon = message.find(": "); colon != std::string::npos) {
            instruction = message.substr(colon + 2);
        }
    }
    // The line under the money wraps by itself.
    std::replace(instruction.begin(), instruction.end(), '\n', ' ');
    return instruction;
}

namespace {

constexpr eng::UiColor cObjectiveColour = eng::UiColor::White();
constexpr eng::UiColor cNewObjectiveColour{1.0f, 0.82f, 0.3f, 1.0f};

} // namespace

void GoalGuide::LateUpdate() {
    FollowGoal();
    UpdateObjective();
}

eng::Transform* GoalGuide::CurrentGoal() const {
    if (flags::CompleteMissions::MissionsCompleting) {
        const CameraScript* map = Map.Get();
        return map != nullptr && !map->Transforms.empty() ? map->Transforms[0].Get() : nullptr;
    }
    // Between missions the red marker is the goal, straight away rather than when the map next
    // retargets; once the last mission is done there is none.
    const CompleteMissions* missions = Missions.Get();
    if (missions == nullptr || flags::CompleteMissions::CurrentMission >= missions->TotalMissions) {
        return nullptr;
    }
    return missions->MissionPoint.Get();
}

void GoalGuide::FollowGoal() {
    eng::Transform* marker = Marker.Get();
    if (marker == nullptr) {
        return;
    }
    eng::Transform* goal = CurrentGoal();
    const bool shown = goal != nullptr && goal->GetGameObject().ActiveInHierarchy();
    if (marker->GetGameObject().ActiveSelf() != shown) {
        marker->GetGameObject().SetActive(shown);
    }
    PointToGoal(shown ? goal : nullptr);
    if (!shown) {
        return;
    }
    const float t = eng::Time::TimeSinceStart();
    marker->SetPosition(goal->Position() +
                        eng::Vector3(0.0f, cHover + cBob * eng::Mathf::Sin(t * 2.5f), 0.0f));
    marker->SetEulerAngles(eng::Vector3(180.0f, t * cTurnDegreesPerSecond, 0.0f));
}

void GoalGuide::PointToGoal(const eng::Transform* goal) {
    eng::RectTransform* pointer = Pointer.Get();
    if (pointer == nullptr) {
        return;
    }
    const eng::Camera* camera = eng::Camera::Main();
    bool shown = false;
    // While aiming the weapon buttons fill the lower right and the player is busy; the minimap still guides.
    if (goal != nullptr && camera != nullptr && !flags::GunIK::IsAiming) {
        // The goal counts as seen when its floating marker's middle is inside the picture.
        const eng::Vector3 at = goal->Position() + eng::Vector3(0.0f, cHover * 0.5f, 0.0f);
        const eng::Vector3 view = camera->WorldToViewportPoint(at);
        constexpr float cEdge = 0.04f;
        const bool seen = view.z > 0.0f && view.x > cEdge && view.x < 1.0f - cEdge && view.y > cEdge &&
                          view.y < 1.0f - cEdge;
        const eng::Transform& eye = camera->GetGameObject().GetTransform();
        const eng::Vector3 forward = eye.Forward();
        const eng::Vector3 toGoal = at - eye.Position();
        // Bearing in the ground plane, clockwise from the view's heading: ahead is the top of the ring.
        const float heading = eng::Mathf::Atan2(forward.x, forward.z);
        const float bearing = eng::Mathf::DeltaAngle(
            heading * eng::Mathf::Rad2Deg, eng::Mathf::Atan2(toGoal.x, toGoal.z) * eng::Mathf::Rad2Deg);
        shown = !seen && (toGoal.x * toGoal.x + toGoal.z * toGoal.z) > 1.0f;
        if (shown) {
            PointerBearing = bearing;
            const float radians = bearing * eng::Mathf::Deg2Rad;
            const eng::UiRect area = eng::RectTransform::ScreenBounds(
                eng::RectTransform::ParentPlacementOf(pointer->GetGameObject()));
            const eng::Vector2 centre(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
            pointer->SetPosition(centre +
                                 eng::Vector2(eng::Mathf::Sin(radians) * area.width * 0.5f * cRingX,
                                              eng::Mathf::Cos(radians) * area.height * 0.5f * cRingY));
            pointer->SetRotationZ(-bearing);
        }
    }
    if (pointer->GetGameObject().ActiveSelf() != shown) {
        pointer->GetGameObject().SetActive(shown);
    }
}

void GoalGuide::UpdateObjective() {
    eng::Text* line = ObjectiveText.Get();
    if (line == nullptr) {
        return;
    }
    eng::Text* message = GameText.Get();
    if (!flags::CompleteMissions::MissionsCompleting) {
        if (mFadedMessage && message != nullptr) {
            message->SetTint(eng::UiColor::White());
        }
        mFadedMessage = false;
        LastMessage.clear();
        // Between missions the line names the next one, whenever the message line has nothing to say.
        const CompleteMissions* missions = Missions.Get();
        const int next = flags::CompleteMissions::CurrentMission;
        Objective = missions != nullptr && next < missions->TotalMissions
                        ? "Enter the red marker to start mission " + std::to_string(next + 1) + "."
                        : std::string();
        const bool shown = !Objective.empty() && (message == nullptr || !message->Enabled());
        if (line->GetText() != Objective) {
            line->SetText(Objective);
        }
        line->SetColor(cObjectiveColour);
        if (line->Enabled() != shown) {
            line->SetEnabled(shown);
        }
        return;
    }
    if (message != nullptr && message->Enabled()) {
        if (message->GetText() != LastMessage) {
            LastMessage = message->GetText();
            if (const std::string instruction = InstructionOf(LastMessage); !instruction.empty()) {
                if (instruction != Objective) {
                    NewObjectiveTimer = cNewObjectiveSeconds;
                }
                Objective = instruction;
            }
        }
    }
    // An instruction is read in the objective line alone; the message line keeps its news. It is faded
    // out rather than switched off, so its own timing and whoever listens to it are left as they are.
    if (message != nullptr) {
        mFadedMessage = !Objective.empty() && InstructionOf(message->GetText()) == Objective;
        message->SetTint(mFadedMessage ? eng::UiColor::Clear() : eng::UiColor::White());
    }
    if (line->GetText() != Objective) {
        line->SetText(Objective);
    }
    NewObjectiveTimer = std::max(0.0f, NewObjectiveTimer - eng::Time::DeltaTime());
    line->SetColor(NewObjectiveTimer > 0.0f ? cNewObjectiveColour : cObjectiveColour);
    const bool shown = !Objective.empty();
    if (line->Enabled() != shown) {
        line->SetEnabled(shown);
    }
}

void GoalGuide::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GoalGuide", "Objective", &GoalGuide::Objective);
    registry.Field("GoalGuide", "PointerBearing", &GoalGuide::PointerBearing);
}

} // namespace game
