// Interface a UI component also derives from to hear pointer down events.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

/// Receives OnPointerDown when a pointer goes down over this element or a child without its own handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Called by the event system during UiSystem::ProcessInput; the data outlives the call.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace eng
