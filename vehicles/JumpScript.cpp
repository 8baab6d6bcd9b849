/*
 * Every frame it walks the current touches, so several fingers are handled in one pass; phases
 * other than Began and Ended are ignored, and without a picture nothing is read.
 */
#include "vehicles/JumpScript.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/RectTransform.h"

namespace game {

void JumpScript::Update() {
    if (!JumpButton) {
        return;
    }
    for (const eng::Touch& touch : eng::Input::Touches()) {
        if (touch.phase == eng::TouchPhase::Began && JumpButton->Contains(touch.position)) {
            eng::VirtualInput::PressButton("Jump");
        }
        if (touch.phase == eng::TouchPhase::Ended && JumpButton->Contains(touch.position)) {
            eng::VirtualInput::ReleaseButton("Jump");
        }
    }
}

} // namespace game
