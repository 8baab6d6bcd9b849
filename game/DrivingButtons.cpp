#include "game/DrivingButtons.h"

#include "engine/kits/VehicleController.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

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
