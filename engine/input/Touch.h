// One finger on the screen as this frame sees it.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace eng {

/// A current touch. Positions are screen pixels from the bottom-left corner, y up.
struct Touch {
    /// Small id of the finger (0 for the first one down), stable while it stays down.
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace eng
