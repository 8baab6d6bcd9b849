/*
 * Copies the held state of five HUD buttons into the static inputs of eng::VehicleController each
 * frame, then writes the current vehicle's speed to a text. Those inputs are shared and keep their
 * last value, so Update overwrites all five, held or not, and OnDisable clears them once Update no
 * longer runs.
 */
#include "game/DrivingButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flags/GUIControls.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// An unset button reads as not held.
bool Held(const eng::Ref<eng::Button>& button) {
    return button != nullptr && button->IsPressed();
}

} // namespace

void DrivingButtons::Update() {
    eng::VehicleController::GasPressed = Held(Gas);
    eng::VehicleController::BrakePressed = Held(Brake);
    eng::VehicleController::LeftPressed = Held(Left);
    eng::VehicleController::RightPressed = Held(Right);
    eng::VehicleController::HandbrakePressed = Held(Handbrake);
    if (eng::Text* speedometer = Speedometer.Get()) {
        const eng::GameObject* car = flags::GUIControls::CurrentPlayer.Get();
        const auto* controller = car != nullptr ? car->GetComponent<eng::VehicleController>() : nullptr;
        // The sign goes before rounding, so reversing at -12.6 shows "13 km/h"; with no vehicle or
        // no controller it shows 0.
        const int kmh = controller != nullptr
                            ? static_cast<int>(std::lround(std::fabs(controller->ForwardSpeedKmh())))
                            : 0;
        std::string text = std::to_string(kmh) + " km/h";
        // Touches the text only when the rounded speed has changed.
        if (speedometer->GetText() != text) {
            speedometer->SetText(std::move(text));
        }
    }
}

void DrivingButtons::OnDisable() {
    // Hiding the controls lets go of every pedal.
    eng::VehicleController::GasPressed = false;
    eng::VehicleController::BrakePressed = false;
    eng::VehicleController::LeftPressed = false;
    eng::VehicleController::RightPressed = false;
    eng::VehicleController::HandbrakePressed = false;
}

} // namespace game
