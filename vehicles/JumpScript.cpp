#include "vehicles/JumpScript.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/RectTransform.h"
#include "flags/GUIControls.h"

namespace game {

void JumpScript::Update() {
    if (!JumpButton) {
        return;
    }
    // While the player walks to a door or climbs out the character must stay on the ground, as the jump
    // button's own handler keeps it.
    const bool boarding = flags::GUIControls::EnterCar || flags::GUIControls::ExitCar;
    for (const eng::Touch& touch : eng::Input::Touches()) {
        if (touch.phase == eng::TouchPhase::Began && !boarding && JumpButton->Contains(touch.position)) {
            eng::VirtualInput::PressButton("Jump");
        }
        if (touch.phase == eng::TouchPhase::Ended && JumpButton->Contains(touch.position)) {
            eng::VirtualInput::ReleaseButton("Jump");
        }
    }
}

} // namespace game
