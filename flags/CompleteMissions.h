// The shared flags of the mission sequence.
#pragma once

namespace game::flags {

/// Read and written across the game; `CompleteMissions` inherits them, and the registry lists each as
/// "CompleteMissions.NAME" with its load value.
struct CompleteMissions {
    static inline bool MissionsCompleting = false;
    static inline bool StartCountdown = false;
    static inline bool StartMissionCountdown = false;
    static inline bool StartCompletionCountdown = false;
    static inline float MissionTime = 300.0f;
    static inline bool ShownMissionsText = false;
    static inline bool EnteredBuggy = false;
    static inline bool SetBomb = false;
    static inline bool BlowUpCar = false;
    static inline int ShownMissionsTextInt = 0;
    /// The kind (1 to 10) of the mission last started.
    static inline float CurrentMissionInt = 0.0f;
    /// Index of the next mission in the scene's list.
    static inline int CurrentMission = 0;
};

} // namespace game::flags
