/*
 * Turns touch down and up into the shared GunIK::GunButtonClicked flag, true while held.
 */
#include "game/GunButton.h"

#include "combat/GunIK.h"

namespace game {

void GunButton::OnPointerDown(eng::PointerEventData&) {
    GunIK::GunButtonClicked = true;
}

void GunButton::OnPointerUp(eng::PointerEventData&) {
    GunIK::GunButtonClicked = false;
}

} // namespace game
