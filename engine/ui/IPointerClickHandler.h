// Interface a UI component also derives from to hear pointer click events.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

/// Receives OnPointerClick when a pointer went down and came up on this same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Called by the event system during UiSystem::ProcessInput; the data outlives the call.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace eng
