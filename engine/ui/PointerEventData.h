// What the UI knows about one pointer (finger or mouse), kept up to date every frame while it is down.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {

/// One per pointer id, owned by the event system and never freed, so a component may keep a pointer
/// to it and read it each frame. Positions are screen pixels from the bottom-left corner, y up.
struct PointerEventData {
    int pointerId = 0;
    /// Where the pointer is now (updated every frame while down, wherever it is).
    Vector2 position;
    /// Movement since the previous frame; zero in a frame in which the pointer held still.
    Vector2 delta;
    /// Where it went down.
    Vector2 pressPosition;
    /// True once it has moved 10 pixels or more from the press, until it lifts.
    bool dragging = false;
    /// True while the pointer is down.
    bool pressed = false;
    /// Still a click candidate: released over the pressed element, it clicks.
    bool eligibleForClick = false;
    /// The element that took the press (nearest down or click handler above the hit), or null.
    Ref<GameObject> pointerPress;
    /// The element that receives drags (nearest drag handler above the press), or null.
    Ref<GameObject> pointerDrag;
    /// The top-most element under the pointer, or null.
    Ref<GameObject> pointerEnter;
};

} // namespace eng
