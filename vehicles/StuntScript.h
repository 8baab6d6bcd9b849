// Ramp zones: stunt rewards and the stunt mission's progress.
#pragma once

#include "engine/core/Component.h"
#include "flags/StuntScript.h"

namespace game {

/// On a trigger volume over a ramp. The zone's object name says what it does: "StuntsEnter" and "Stunt"
/// mark the stunt mission's progress, "+100", "+200" and "+300" pay a reward through the controller.
class StuntScript : public eng::Component, public flags::StuntScript {
public:
    /// The mission kind of the stunt mission.
    static constexpr float cStuntMission = 5.0f;

    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace game
