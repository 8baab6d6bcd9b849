// A horizontal value control dragged by its handle; listeners hear every change of value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventListeners.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

/// A value in [min, max], left to right. Its value-changed listeners run whenever the value actually
/// changes, whether from a finger or from code, and never when it is set to what it already is.
class Slider : public Selectable, public IDragHandler {
public:
    float MinValue() const { return mMin; }
    /// Changing the range re-clamps the value (listeners run if that changes it).
    void SetMinValue(float value);
    float MaxValue() const { return mMax; }
    void SetMaxValue(float value);
    /// Whole numbers round the value to integers.
    bool WholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return mValue; }
    /// Clamps (and rounds) the value; runs the listeners when it changed.
    void SetValue(float value);
    /// The same without running the listeners (restoring saved settings quietly).
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// Listeners receive the new value.
    EventListeners<float>& OnValueChanged() { return mOnValueChanged; }

    /// The handle moved along the track and the fill stretched up to it; both optional. The handle's
    /// parent rect (or else the fill's, or else the slider's own) is the track a finger drags along.
    void SetHandleRect(RectTransform* handle);
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return mHandle.Get(); }
    RectTransform* FillRect() const { return mFill.Get(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    bool UsesDragThreshold() const override { return false; }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    /// The track's placement: where the value runs from min (left edge) to max (right edge).
    RectTransform::Placement TrackPlacement() const;
    void FollowPointer(const PointerEventData& eventData);

    EventListeners<float> mOnValueChanged;
    Ref<RectTransform> mHandle;
    Ref<RectTransform> mFill;
    float mMin = 0.0f;
    float mMax = 1.0f;
    float mValue = 0.0f;
    /// Where on the handle the finger took it, in track units, so the handle does not jump under it.
    float mGrabOffset = 0.0f;
    bool mWholeNumbers = false;
};

} // namespace eng
