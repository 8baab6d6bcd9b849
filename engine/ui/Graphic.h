// Base of every visible UI element: colour, tint from its control, and whether it catches pointers.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"
#include "engine/ui/UiColor.h"

namespace eng {

/// Something drawn in its object's rect. Disabling the component hides it and stops it catching pointers.
class Graphic : public Component {
public:
    UiColor Color() const { return mColor; }
    void SetColor(UiColor color) { mColor = color; }
    /// Whether pointers hit this element (true by default). Invisible hit areas keep it with alpha 0.
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool target) { mRaycastTarget = target; }
    /// Multiplied into the colour when drawn; set by a button or slider to show its state.
    UiColor Tint() const { return mTint; }
    void SetTint(UiColor tint) { mTint = tint; }
    /// Colour times tint: what is drawn.
    UiColor DrawColor() const { return mColor * mTint; }

    /// Appends this element's geometry, placed by `placement`, to the frame's batch.
    virtual void Populate(UiBatch& batch, const RectTransform::Placement& placement) const = 0;
    /// Whether a screen point hits the element at that placement (its rect by default).
    virtual bool HitTest(Vector2 screenPoint, const RectTransform::Placement& placement) const;

private:
    UiColor mColor = UiColor::White();
    UiColor mTint = UiColor::White();
    bool mRaycastTarget = true;
};

} // namespace eng
