#include "game/GameValues.h"

#include "cameras/CameraOrbit.h"
#include "combat/GunIK.h"
#include "game/CameraControls.h"
#include "game/ControlScript.h"
#include "vehicles/HelicopterControls.h"

namespace game {

void GameValues::RegisterAll() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    ControlScript::Register();
    CameraControls::Register();
    CameraOrbit::Register();
    GunIK::Register();
    HelicopterControls::Register();
}

} // namespace game
