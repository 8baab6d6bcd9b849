// The HUD's driving controls feeding the player's car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}

namespace game {

/// On the driving-controls group: each frame hands which of its five buttons are held to the car
/// controller's touch inputs.
class DrivingButtons : public eng::Component {
public:
    eng::Ref<eng::Button> Gas;
    eng::Ref<eng::Button> Brake;
    eng::Ref<eng::Button> Left;
    eng::Ref<eng::Button> Right;
    eng::Ref<eng::Button> Handbrake;

    void Update() override;
    void OnDisable() override;
};

} // namespace game
