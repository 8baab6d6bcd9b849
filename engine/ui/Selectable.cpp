// Press and hover counting per control, so several fingers on one control keep a sensible tint.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace eng {

void Selectable::SetInteractable(bool interactable) {
    mInteractable = interactable;
    RefreshTint();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* target = mTarget.Get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic) {
        old->SetTint(UiColor::White());
    }
    mTarget = graphic;
    RefreshTint();
}

void Selectable::SetNormalColor(UiColor color) {
    mNormal = color;
    RefreshTint();
}

void Selectable::SetHighlightedColor(UiColor color) {
    mHighlighted = color;
    RefreshTint();
}

void Selectable::SetPressedColor(UiColor color) {
    mPressed = color;
    RefreshTint();
}

void Selectable::SetDisabledColor(UiColor color) {
    mDisabled = color;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (mInteractable) {
        ++mPressCount;
    }
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    mPressCount = std::max(0, mPressCount - 1);
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    ++mInsideCount;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    mInsideCount = std::max(0, mInsideCount - 1);
    RefreshTint();
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    // Fingers on a control that goes away are forgotten; their later ups and exits do not reach it.
    mPressCount = 0;
    mInsideCount = 0;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* target = TargetGraphic();
    if (target == nullptr) {
        return;
    }
    if (!mInteractable) {
        target->SetTint(mDisabled);
    } else if (IsPressed()) {
        target->SetTint(mPressed);
    } else {
        target->SetTint(IsHighlighted() ? mHighlighted : mNormal);
    }
}

} // namespace eng
