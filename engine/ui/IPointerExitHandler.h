// Interface a UI component also derives from to hear pointer exit events.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

/// Receives OnPointerExit when a pointer leaves this element and its children, or lifts while over them.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// Called by the event system during UiSystem::ProcessInput; the data outlives the call.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace eng
