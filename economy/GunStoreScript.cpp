#include "economy/GunStoreScript.h"

#include "engine/core/Registry.h"

namespace game {

void GunStoreScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("GunStoreScript.TargetEntered", TargetEntered);
    registry.Shared("GunStoreScript.MoveTargets", MoveTargets);
    registry.Shared("GunStoreScript.ShowText", ShowText);
    registry.Shared("GunStoreScript.Score", Score);
    registry.Shared("GunStoreScript.Level", Level);
}

} // namespace game
