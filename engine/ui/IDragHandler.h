// Interface a UI component also derives from to hear drag events.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

/// Receives OnDrag when the pointer that went down on this element moved while dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Called by the event system during UiSystem::ProcessInput; the data outlives the call.
    virtual void OnDrag(PointerEventData& eventData) = 0;
    /// False for controls that follow the pointer from the first pixel (a slider's handle); true waits
    /// until the pointer is dragging.
    virtual bool UsesDragThreshold() const { return true; }
};

} // namespace eng
