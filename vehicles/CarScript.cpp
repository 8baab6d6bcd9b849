/*
 * Fills a car's health at start and registers its damage, restart-delay and near-player fields by
 * name.
 */
#include "vehicles/CarScript.h"

#include "engine/core/Registry.h"

namespace game {

void CarScript::Start() {
    // The member default of 0 already meets the explosion limit; this lifts it to 100 and
    // overwrites any value set before.
    CarTotals = cFullHealth;
}

void CarScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CarScript", "CarTotals", &CarScript::CarTotals);
    registry.Field("CarScript", "DidExplode", &CarScript::DidExplode);
    registry.Field("CarScript", "StartDriveTimer", &CarScript::StartDriveTimer);
    registry.Field("CarScript", "DriveTimer", &CarScript::DriveTimer);
    registry.Field("CarScript", "CalculatePitch", &CarScript::CalculatePitch);
}

} // namespace game
