/*
 * Turns the player leaving into released input and a pause flag that is cleared when read.
 */
#include "engine/platform/Lifecycle.h"

#include "engine/input/Input.h"

namespace eng {

void Lifecycle::EnterBackground() {
    Input::ReleaseAll();
    RequestPause();
}

bool Lifecycle::TakePauseRequest() {
    const bool requested = sPauseRequested;
    sPauseRequested = false;
    return requested;
}

} // namespace eng
