#include "combat/GunIK.h"

#include "engine/core/Registry.h"

namespace game {

void GunIK::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Shared("GunIK.Reloading", Reloading);
    registry.Shared("GunIK.GunButtonClicked", GunButtonClicked);
    registry.Shared("GunIK.IsAiming", IsAiming);
    registry.Shared("GunIK.SetAim", SetAim);
    registry.Shared("GunIK.ResetWeaponAim", ResetWeaponAim);
    registry.Shared("GunIK.PistolAmmo", PistolAmmo);
    registry.Shared("GunIK.PistolClips", PistolClips);
    registry.Shared("GunIK.M4Ammo", M4Ammo);
    registry.Shared("GunIK.M4Clips", M4Clips);
    registry.Shared("GunIK.AKAmmo", AKAmmo);
    registry.Shared("GunIK.AKClips", AKClips);
    registry.Shared("GunIK.SetCrouch", SetCrouch);
    registry.Shared("GunIK.ResetCrouch", ResetCrouch);
    registry.Shared("GunIK.Crouching", Crouching);
    registry.Shared("GunIK.CrouchClicked", CrouchClicked);
    registry.Shared("GunIK.EnterCar", EnterCar);
    registry.Shared("GunIK.OwnWeapon2", OwnWeapon2);
    registry.Shared("GunIK.OwnWeapon3", OwnWeapon3);
}

} // namespace game
