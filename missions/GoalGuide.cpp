#include "missions/GoalGuide.h"

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "flags/CompleteMissions.h"
#include "missions/CompleteMissions.h"

#include <algorithm>

namespace game {

std::string GoalGuide::InstructionOf(const std::string& message) {
    if (message.rfind("Mission Completed", 0) == 0 || message.rfind("Didn't complete", 0) == 0) {
        return "";
    }
    std::string instruction = message;
    if (message.rfind("Mission ", 0) == 0) {
        if (const size_t colon = message.find(": "); colon != std::string::npos) {
            instruction = message.substr(colon + 2);
        }
    }
    // The line under the money wraps by itself.
    std::replace(instruction.begin(), instruction.end(), '\n', ' ');
    return instruction;
}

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
    if (!shown) {
        return;
    }
    const float t = eng::Time::TimeSinceStart();
    marker->SetPosition(goal->Position() +
                        eng::Vector3(0.0f, cHover + cBob * eng::Mathf::Sin(t * 2.5f), 0.0f));
    marker->SetEulerAngles(eng::Vector3(180.0f, t * cTurnDegreesPerSecond, 0.0f));
}

void GoalGuide::UpdateObjective() {
    eng::Text* line = ObjectiveText.Get();
    if (line == nullptr) {
        return;
    }
    if (!flags::CompleteMissions::MissionsCompleting) {
        Objective.clear();
        LastMessage.clear();
        if (line->Enabled()) {
            line->SetEnabled(false);
        }
        return;
    }
    const eng::Text* message = GameText.Get();
    if (message != nullptr && message->Enabled() && message->GetText() != LastMessage) {
        LastMessage = message->GetText();
        if (const std::string instruction = InstructionOf(LastMessage); !instruction.empty()) {
            Objective = instruction;
        }
    }
    if (line->GetText() != Objective) {
        line->SetText(Objective);
    }
    const bool shown = !Objective.empty();
    if (line->Enabled() != shown) {
        line->SetEnabled(shown);
    }
}

void GoalGuide::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("GoalGuide", "Objective", &GoalGuide::Objective);
}

} // namespace game
