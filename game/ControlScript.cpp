/*
 * Turns a touch on the stick area into a movement vector. A press fixes the centre and sets
 * SetBool, each Update then reads the touch's current position and writes Input, and the release
 * clears both. SetBool and Input come from the flags base and are shared with DesktopControls,
 * which writes Input itself only while SetBool is false.
 */
#include "game/ControlScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace game {

using eng::Vector2;
using eng::Vector3;

namespace {

Vector3 Flat(Vector2 point) {
    return Vector3(point.x, point.y, 0.0f);
}

} // namespace

void ControlScript::Start() {
    eng::GameObject* knob = eng::GameObject::Find("Controller");
    Controller = knob != nullptr ? knob->GetComponent<eng::RectTransform>() : nullptr;
    if (auto* area = GetComponent<eng::RectTransform>()) {
        StartPos = Flat(area->Position());
    }
    SetBool = false;
    ResetControls = false;
}

void ControlScript::SetKnobVisible(bool visible) {
    if (Controller == nullptr) {
        return;
    }
    if (auto* image = Controller->GetComponent<eng::RawImage>()) {
        image->SetEnabled(visible);
    }
}

void ControlScript::OnPointerDown(eng::PointerEventData& eventData) {
    if (data != &eventData) {
        data = &eventData;
    }
    if (Controller != nullptr) {
        auto* image = Controller->GetComponent<eng::RawImage>();
        if (image != nullptr && !image->Enabled()) {
            image->SetEnabled(true);
        }
    }
    if (SetBool) {
        return;
    }
    if (Controller != nullptr) {
        Controller->SetPosition(eventData.position);
    }
    StartPos = Flat(eventData.position);
    SetBool = true;
}

void ControlScript::Update() {
    if (SetBool && data != nullptr) {
        const Vector3 p = Flat(data->position);
        const Vector3 offset = p - StartPos;
        const float radius = cRadius * eng::Screen::PixelRatio();
        // With a pixel ratio of 2 the radius is 100 pixels: a finger 30 to the right gives Input.x
        // 0.3, one 250 to the right leaves the knob at 100 and Input.x at 1.
        const Vector3 knob = offset.Magnitude() < radius ? p : StartPos + offset.Normalized() * radius;
        if (Controller != nullptr) {
            Controller->SetPosition(Vector2(knob.x, knob.y));
        }
        Input = (knob - StartPos) / radius;
    }
    // Comes after the block above so that a reset in the same frame still ends with Input at zero.
    if (ResetControls) {
        Input = Vector3::Zero();
        data = nullptr;
        SetBool = false;
        ResetControls = false;
    }
}

void ControlScript::OnPointerUp(eng::PointerEventData&) {
    SetKnobVisible(false);
    Input = Vector3::Zero();
    // data stays set, so clearing SetBool is what stops Update from following the ended touch.
    SetBool = false;
}

void ControlScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("ControlScript", "StartPos", &ControlScript::StartPos);
}

} // namespace game
