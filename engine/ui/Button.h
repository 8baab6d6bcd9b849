// A pressable control whose click listeners run when a finger taps it.
#pragma once

#include "engine/ui/EventListeners.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace eng {

/// Runs its click listeners on a tap (press and release on the button) while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// The click listeners; attach with OnClick().AddListener(...).
    EventListeners<>& OnClick() { return mOnClick; }
    /// Clicks from code: the listeners run when the button is active, enabled and interactable.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    EventListeners<> mOnClick;
};

} // namespace eng
