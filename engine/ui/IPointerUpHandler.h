// Interface a UI component also derives from to hear pointer up events.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

/// Receives OnPointerUp when the pointer that went down on this element comes up, wherever it is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Called by the event system during UiSystem::ProcessInput; the data outlives the call.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace eng
