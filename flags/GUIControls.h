// The shared flags of the main controller: the player's mode, the vehicle sequences, the HUD and the money.
#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace eng {
class GameObject;
} // namespace eng

namespace game::flags {

/// Read and written across the game; `GUIControls` inherits them, and the registry lists each as
/// "GUIControls.NAME" with its load value.
struct GUIControls {
    static inline eng::Ref<eng::GameObject> CurrentPlayer;
    static inline bool PlayerOnly = true;
    static inline bool PlayerControlling = false;
    static inline bool VehicleControlling = false;
    static inline bool FlyingHelicopter = false;
    static inline bool DrivingMission1Car = false;
    static inline bool DrivingMission4Car = false;
    static inline bool DrivingMission6Car = false;
    static inline bool DrivingMission9Car = false;
    static inline bool Jump = false;
    static inline bool EnterCar = false;
    static inline bool CanResetPlayer = false;
    static inline bool ResetPlayer = false;
    static inline bool SetEnterPosY = false;
    static inline bool ExitCar = false;
    static inline int TotalColliders = 0;
    static inline bool GamePaused = false;
    static inline bool ShowWatchVideo = false;
    static inline bool ShowStuntsText = false;
    static inline int StuntReward = 0;
    static inline int CameraInt = 0;
    /// The player's money.
    static inline int TotalCoins = 0;
    /// True from start-up while the start screen, its loading panel or the first-run device check covers
    /// the city, false once the game view shows (and in scenes without a start screen).
    static inline bool StartScreenShown = false;
    /// What prompts call the enter/exit button: empty on a touch screen (the texts say "tap the button"),
    /// else the key or controller button that presses it ("Return", "X").
    static inline std::string EnterButtonName;
    static inline bool SetWeaponTarget = false;
    static inline bool ResetWeaponTarget = false;
};

} // namespace game::flags
