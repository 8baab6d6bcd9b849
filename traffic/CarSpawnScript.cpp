#include "traffic/CarSpawnScript.h"

#include "engine/core/Registry.h"

namespace game {

void CarSpawnScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("CarSpawnScript.Player", Player);
    registry.Shared("CarSpawnScript.TotalCars", TotalCars);
    registry.Shared("CarSpawnScript.TotalCarsInt", TotalCarsInt);
    registry.Shared("CarSpawnScript.SpawnTimerFloat", SpawnTimerFloat);
    registry.Shared("CarSpawnScript.CameraDistance", CameraDistance);
    registry.Shared("CarSpawnScript.SpawnCar5", SpawnCar5);
}

} // namespace game
