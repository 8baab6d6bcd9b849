// The shared flags of the player's guns: aiming, crouching, ammunition and owned weapons.
#pragma once

namespace game::flags {

/// Read and written across the game; `GunIK` inherits them, and the registry lists each as
/// "GunIK.NAME" with its load value.
struct GunIK {
    static inline bool Reloading = false;
    /// The fire button is held.
    static inline bool GunButtonClicked = false;
    static inline bool IsAiming = false;
    /// A request to toggle aiming.
    static inline bool SetAim = false;
    static inline bool ResetWeaponAim = false;
    static inline int PistolAmmo = 10;
    static inline int PistolClips = 3;
    static inline int M4Ammo = 0;
    static inline int M4Clips = 0;
    static inline int AKAmmo = 0;
    static inline int AKClips = 0;
    static inline bool SetCrouch = false;
    static inline bool ResetCrouch = false;
    static inline bool Crouching = false;
    static inline bool CrouchClicked = false;
    /// The switch-car button asks the weapons to stand down (not the controller's flag of that name).
    static inline bool EnterCar = false;
    static inline bool OwnWeapon2 = false;
    static inline bool OwnWeapon3 = false;
};

} // namespace game::flags
