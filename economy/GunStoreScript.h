// The shooting range: timed levels of moving targets, scores and the rifles it unlocks.
#pragma once

#include "engine/core/Component.h"

namespace game {

/// The range in the gun store. Its shared flags tell the weapons and the controller that a game runs.
class GunStoreScript : public eng::Component {
public:
    /// A range game is running.
    static inline bool TargetEntered = false;
    static inline bool MoveTargets = false;
    static inline bool ShowText = false;
    static inline int Score = 0;
    static inline int Level = 0;

    static void Register();
};

} // namespace game
