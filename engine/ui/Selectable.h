// Base of the controls a finger presses: interactable flag and the colour tint that shows the state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiColor.h"

namespace eng {

/// Tints its target graphic: normal, highlighted (a finger that went down elsewhere is over it),
/// pressed (a finger is down on it and over it) or disabled (not interactable). Plays no sound; the game's
/// listeners do that.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    /// A control that is not interactable ignores pointers and shows the disabled tint.
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    /// The graphic tinted; the first graphic on the control's object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    UiColor NormalColor() const { return mNormal; }
    void SetNormalColor(UiColor color);
    UiColor HighlightedColor() const { return mHighlighted; }
    void SetHighlightedColor(UiColor color);
    UiColor PressedColor() const { return mPressed; }
    void SetPressedColor(UiColor color);
    UiColor DisabledColor() const { return mDisabled; }
    void SetDisabledColor(UiColor color);
    /// True while a pointer that went down on the control is down and over it.
    bool IsPressed() const { return mInteractable && mPressCount > 0 && mInsideCount > 0; }
    /// True while some pointer is over the control and it is not pressed.
    bool IsHighlighted() const { return mInteractable && mInsideCount > 0 && !IsPressed(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Applies the tint of the current state to the target graphic.
    void RefreshTint();

private:
    Ref<Graphic> mTarget;
    UiColor mNormal = UiColor::White();
    UiColor mHighlighted{0.96f, 0.96f, 0.96f, 1.0f};
    UiColor mPressed{0.78f, 0.78f, 0.78f, 1.0f};
    UiColor mDisabled{0.78f, 0.78f, 0.78f, 0.5f};
    int mPressCount = 0;
    int mInsideCount = 0;
    bool mInteractable = true;
};

} // namespace eng
