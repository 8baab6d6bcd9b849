// Slider value rules and the mapping between the value and the handle's place on the track.
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace eng {

// Set returns early when the clamped value is unchanged, yet its fraction of the range may have
// moved, hence the separate visual update. Raising the maximum from 1 to 2 at value 0.5 moves the
// handle from 0.5 to 0.25.
void Slider::SetMinValue(float value) {
    mMin = value;
    Set(mValue, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    mMax = value;
    Set(mValue, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    mWholeNumbers = whole;
    Set(mValue, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return mMax == mMin ? 0.0f : Mathf::InverseLerp(mMin, mMax, mValue);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::LerpUnclamped(mMin, mMax, Mathf::Clamp01(fraction)));
}

void Slider::SetHandleRect(RectTransform* handle) {
    mHandle = handle;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    mFill = fill;
    UpdateVisuals();
}

// Sorting the bounds lets a range run backwards, with the minimum value larger than the maximum.
// Halves round away from zero, so 2.5 becomes 3.
float Slider::Clamp(float value) const {
    const float lo = std::min(mMin, mMax);
    const float hi = std::max(mMin, mMax);
    value = Mathf::Clamp(value, lo, hi);
    return mWholeNumbers ? std::round(value) : value;
}

// Compares after clamping, so pushing past an end already reached notifies nobody. The value and
// visuals are updated before the listeners run, so a listener reading the slider sees the new
// state.
void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    if (clamped == mValue) {
        return;
    }
    mValue = clamped;
    UpdateVisuals();
    if (notify) {
        mOnValueChanged.Invoke(mValue);
    }
}

// Moves only the horizontal anchors; vertical anchors, offsets and sizes stay as the layout set
// them.
void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = mFill.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = mHandle.Get()) {
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

RectTransform::Placement Slider::TrackPlacement() const {
    if (const RectTransform* handle = mHandle.Get()) {
        return RectTransform::ParentPlacementOf(handle->GetGameObject());
    }
    if (const RectTransform* fill = mFill.Get()) {
        return RectTransform::ParentPlacementOf(fill->GetGameObject());
    }
    return RectTransform::PlacementOf(GetGameObject());
}

// On a track starting at -100 and 200 wide, a finger at 50 with no grab offset gives 0.75.
// Positions beyond the ends are clamped by SetNormalizedValue, and a track without width is left
// alone to avoid dividing by zero.
void Slider::FollowPointer(const PointerEventData& eventData) {
    const RectTransform::Placement track = TrackPlacement();
    if (track.rect.width <= 0.0f) {
        return;
    }
    const Vector2 local = track.toScreen.Inverse().Apply(eventData.position);
    SetNormalizedValue((local.x - mGrabOffset - track.rect.x) / track.rect.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!Interactable()) {
        return;
    }
    mGrabOffset = 0.0f;
    if (const RectTransform* handle = mHandle.Get();
        handle != nullptr && handle->Contains(eventData.position)) {
        // Taking the handle off-centre keeps that offset; tapping the track jumps the handle there.
        const RectTransform::Placement track = TrackPlacement();
        const Vector2 local = track.toScreen.Inverse().Apply(eventData.position);
        // The handle's centre goes through screen pixels into track units so that it can be
        // compared with the finger. A finger at 53 on a handle centred at 50 stores 3, which
        // FollowPointer subtracts again, so the press itself changes no value.
        const Vector2 centre = track.toScreen.Inverse().Apply(
            RectTransform::PlacementOf(handle->GetGameObject()).toScreen.Apply(handle->Rect().Center()));
        mGrabOffset = local.x - centre.x;
        return;
    }
    FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on every drag because the control can be disabled between the press and the move.
    if (Interactable() && IsActiveAndEnabled()) {
        FollowPointer(eventData);
    }
}

} // namespace eng
