// One raw pointer change (a finger or the left mouse button) in the order it happened.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace eng {

/// A pointer going down, moving or coming up; the UI turns these into element events.
struct PointerEvent {
    /// The finger id; the mouse is pointer 0.
    int pointerId = 0;
    /// Began, Moved, Ended or Canceled.
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels from the bottom-left corner, y up.
    Vector2 position;
};

} // namespace eng
