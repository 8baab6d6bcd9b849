/*
 * Raises a shared fire flag on pointer down and clears it on pointer up.
 */
#include "game/GunButton.h"

#include "flags/GunIK.h"

namespace game {

void GunButton::OnPointerDown(eng::PointerEventData&) {
    flags::GunIK::GunButtonClicked = true;
}

void GunButton::OnPointerUp(eng::PointerEventData&) {
    flags::GunIK::GunButtonClicked = false;
}

} // namespace game
