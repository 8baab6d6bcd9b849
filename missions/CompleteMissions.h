// The mission chain: the marker, the running mission, its messages, timer and rewards.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// The mission sequence. Its shared flags are what the rest of the game reads of the mission state.
class CompleteMissions : public eng::Component {
public:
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

    static void Register();
};

} // namespace game
