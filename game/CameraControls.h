// The camera drag area: touch drags turn the orbit camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game {

/// Publishes this frame's drag amounts for the orbit camera while a touch holds the area.
class CameraControls : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    /// The touch that holds the area.
    eng::PointerEventData* data = nullptr;
    bool SetBool = false;

    static inline float CameraX = 0.0f;
    static inline float CameraY = 0.0f;
    /// Drag speed factor (the camera-speed setting).
    static inline float CameraVelocity = 0.0f;

    void Update() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    static void Register();
};

} // namespace game
