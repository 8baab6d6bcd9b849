#include "missions/CompleteMissions.h"

#include "engine/core/Registry.h"

namespace game {

void CompleteMissions::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("CompleteMissions.MissionsCompleting", MissionsCompleting);
    registry.Shared("CompleteMissions.StartCountdown", StartCountdown);
    registry.Shared("CompleteMissions.StartMissionCountdown", StartMissionCountdown);
    registry.Shared("CompleteMissions.StartCompletionCountdown", StartCompletionCountdown);
    registry.Shared("CompleteMissions.MissionTime", MissionTime);
    registry.Shared("CompleteMissions.ShownMissionsText", ShownMissionsText);
    registry.Shared("CompleteMissions.EnteredBuggy", EnteredBuggy);
    registry.Shared("CompleteMissions.SetBomb", SetBomb);
    registry.Shared("CompleteMissions.BlowUpCar", BlowUpCar);
    registry.Shared("CompleteMissions.ShownMissionsTextInt", ShownMissionsTextInt);
    registry.Shared("CompleteMissions.CurrentMissionInt", CurrentMissionInt);
    registry.Shared("CompleteMissions.CurrentMission", CurrentMission);
}

} // namespace game
