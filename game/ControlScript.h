// The on-screen stick that walks the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "flags/ControlScript.h"

namespace eng {
class RectTransform;
}

namespace game {

/// The stick area: centred wherever the holding touch went down, with a knob that follows the finger
/// within 50 pixels. Publishes the stick vector in `Input`.
class ControlScript : public eng::Component,
                      public flags::ControlScript,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler {
public:
    /// Radius of the stick's circle in layout units (CSS pixels, points): the same push moves it as far at
    /// any screen density or resolution.
    static constexpr float cRadius = 50.0f;

    /// The touch that holds the stick; kept after it ends until a reset.
    eng::PointerEventData* data = nullptr;
    /// The stick's centre in screen pixels (z = 0).
    eng::Vector3 StartPos;
    /// The knob image, the object named "Controller".
    eng::Ref<eng::RectTransform> Controller;

    void Start() override;
    void Update() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    static void Register();

private:
    void SetKnobVisible(bool visible);
};

} // namespace game
