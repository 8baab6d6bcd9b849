// The HUD's driving controls feeding the player's car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
} // namespace eng

namespace game {

/// On the driving-controls group: each frame hands which of its five buttons are held to the car
/// controller's touch inputs, and shows the driven car's speed on `Speedometer`.
class DrivingButtons : public eng::Component {
public:
    eng::Ref<eng::Button> Gas;
    eng::Ref<eng::Button> Brake;
    eng::Ref<eng::Button> Left;
    eng::Ref<eng::Button> Right;
    eng::Ref<eng::Button> Handbrake;
    /// "0 km/h": the speed of the car the player drives, forwards or backwards.
    eng::Ref<eng::Text> Speedometer;

    void Update() override;
    void OnDisable() override;
};

} // namespace game
