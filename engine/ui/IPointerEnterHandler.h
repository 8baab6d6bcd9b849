// Interface a UI component also derives from to hear pointer enter events.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

/// Receives OnPointerEnter when a pointer that is down comes over this element or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// Called by the event system during UiSystem::ProcessInput; the data outlives the call.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace eng
