#include "game/CameraControls.h"

#include "engine/core/Registry.h"
#include "engine/render/Screen.h"

namespace game {

namespace {

/// One axis of a drag, counted in layout units (CSS pixels, points) so that the same finger movement turns
/// the camera as far at any screen density: under one unit counts as none.
float DragAmount(float pixels) {
    const float units = pixels / eng::Screen::PixelRatio();
    return units > -1.0f && units < 1.0f ? 0.0f : units / 50.0f * CameraControls::CameraVelocity;
}

/// Writes a shared value unless it is already 0 and would stay 0.
void Publish(float& shared, float value) {
    if (value != 0.0f || shared != 0.0f) {
        shared = value;
    }
}

} // namespace

void CameraControls::OnPointerDown(eng::PointerEventData& eventData) {
    if (data != &eventData) {
        data = &eventData;
    }
    SetBool = true;
}

void CameraControls::Update() {
    if (!SetBool || data == nullptr) {
        return;
    }
    if (data->dragging) {
        Publish(CameraX, DragAmount(data->delta.x));
        Publish(CameraY, DragAmount(data->delta.y));
    } else {
        Publish(CameraX, 0.0f);
        Publish(CameraY, 0.0f);
    }
}

void CameraControls::OnPointerUp(eng::PointerEventData&) {
    CameraX = 0.0f;
    CameraY = 0.0f;
    SetBool = false;
}

void CameraControls::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CameraControls", "SetBool", &CameraControls::SetBool);
}

} // namespace game
