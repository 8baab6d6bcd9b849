// The fire button.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game {

/// Holds the weapons' fire request while a touch is down on it.
class GunButton : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
};

} // namespace game
