/*
 * Hands the player's zone flags, the helicopter text timer and the door handle to the engine
 * registry under string names; all are static, so the whole game has one value of each.
 */
#include "vehicles/CarEnterExit.h"

#include "engine/core/Registry.h"

namespace game {

void CarEnterExit::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("CarEnterExit.InDangerZone", InDangerZone);
    registry.Shared("CarEnterExit.InBombZone", InBombZone);
    registry.Shared("CarEnterExit.StartTextCountdown", StartTextCountdown);
    registry.Shared("CarEnterExit.StartHelicopterText", StartHelicopterText);
    registry.Shared("CarEnterExit.HelicopterTextTimer", HelicopterTextTimer);
    registry.Shared("CarEnterExit.HelicopterAreaEntered", HelicopterAreaEntered);
    registry.Shared("CarEnterExit.InGunStore", InGunStore);
    // `SeekSteer` has its own per-car `EnterCar`; the class prefix keeps this shared one distinct.
    registry.Shared("CarEnterExit.EnterCar", EnterCar);
    registry.Shared("CarEnterExit.CarDoorHandle", CarDoorHandle);
}

} // namespace game
