/*
 * Turns a finger on a button into entries of the shared ControlBools list, two per button. The
 * pointer handlers read the button number from the object's name and pass it to Press and Release,
 * which keys and controllers may call directly.
 */
#include "game/ButtonScript.h"

#include "engine/core/GameObject.h"
#include "flags/HelicopterControls.h"

#include <string>

namespace game {

namespace {

/// Sets an entry when the helicopter has made its controls; before that there is nothing to press.
void SetControl(int index, bool value) {
    auto& controls = flags::HelicopterControls::ControlBools;
    if (index >= 0 && static_cast<size_t>(index) < controls.size()) {
        controls[static_cast<size_t>(index)] = value;
    }
}

} // namespace

int ButtonScript::ButtonNumber() const {
    const std::string& name = GetGameObject().Name();
    const std::string prefix = "Helicopter";
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const char digit = name.back();
    return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}

void ButtonScript::OnPointerEnter(eng::PointerEventData&) {
    Press(ButtonNumber());
}

void ButtonScript::OnPointerExit(eng::PointerEventData&) {
    Release(ButtonNumber());
}

void ButtonScript::Press(int k) {
    if (k < 1 || k > 6) {
        return;
    }
    // Button k owns entries 2k-2 (held) and 2k-1 (released). Press(3) sets entry 4 and clears 5,
    // then clears both 6 and 7 of button 4, so opposite commands are never held together.
    const int held = 2 * k - 2;
    // The opposite button of the pair: 1<->2, 3<->4, 5<->6.
    const int opposite = (k % 2 == 1) ? k + 1 : k - 1;
    SetControl(held, true);
    SetControl(held + 1, false);
    SetControl(2 * opposite - 2, false);
    SetControl(2 * opposite - 1, false);
}

void ButtonScript::Release(int k) {
    if (k < 1 || k > 6) {
        return;
    }
    SetControl(2 * k - 2, false);
    SetControl(2 * k - 1, true);
}

} // namespace game
