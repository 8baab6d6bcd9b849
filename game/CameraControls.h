// The camera drag area: touch drags turn the orbit camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "flags/CameraControls.h"

namespace game {

/// Publishes this frame's drag amounts for the orbit camera while a touch holds the area.
class CameraControls : public eng::Component,
                       public flags::CameraControls,
                       public eng::IPointerDownHandler,
                       public eng::IPointerUpHandler {
public:
    /// The touch that holds the area.
    eng::PointerEventData* data = nullptr;
    bool SetBool = false;

    void Update() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    static void Register();
};

} // namespace game
