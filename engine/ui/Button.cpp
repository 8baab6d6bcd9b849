// Button clicks from pointers and from code share one gate.
#include "engine/ui/Button.h"

namespace eng {

void Button::Click() {
    if (IsActiveAndEnabled() && Interactable()) {
        mOnClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Click();
}

} // namespace eng
