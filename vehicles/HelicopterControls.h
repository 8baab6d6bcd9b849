// The helicopter's flight model and missile launcher.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

/// The helicopter's flight component. Its control array is written by the six helicopter buttons.
class HelicopterControls : public eng::Component {
public:
    static inline float rotor_Velocity = 0.0f;
    static inline bool main_Rotor_Active = true;
    static inline bool tail_Rotor_Active = true;
    static inline bool FiredMissles = false;
    /// Twelve entries once the helicopter has started (pairs of held / released per button); empty before.
    static inline std::vector<bool> ControlBools;

    static constexpr int cControlCount = 12;

    /// Registers the shared flags and one name per control entry ("HelicopterControls.ControlBools[4]").
    static void Register();
};

} // namespace game
