// What the UI knows about one pointer (finger or mouse), kept up to date every frame while it is down.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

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
    /// The element hit when the pointer went down, or null; its nearest up handler hears the release.
    Ref<GameObject> pressedObject;
    /// The element that took the press (nearest down or click handler above the hit), or null.
    Ref<GameObject> pointerPress;
    /// The element whose click handler a release over the same element calls, or null.
    Ref<GameObject> pointerClick;
    /// The element that receives drags (nearest drag handler above the press), or null.
    Ref<GameObject> pointerDrag;
    /// The top-most element under the pointer, or null.
    Ref<GameObject> pointerEnter;
    /// Every object the pointer is inside: pointerEnter and its ancestors, nearest first.
    std::vector<Ref<GameObject>> hovered;
};

} // namespace eng
