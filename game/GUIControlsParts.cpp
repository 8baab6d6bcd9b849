// The helpers the GUIControls sources share.
#include "game/GUIControlsParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace game::gui_parts {

// Lets callers skip their own null checks: a null object or a missing component makes these
// helpers do nothing, and ChildOf then returns null, so its result can go straight into Show.
void Show(eng::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

eng::GameObject* ChildOf(eng::GameObject* object, int index) {
    // The index counts from 0: with three children, 2 is the last valid one and 3 gives null.
    if (object == nullptr || index >= object->GetTransform().ChildCount()) {
        return nullptr;
    }
    return &object->GetTransform().GetChild(index)->GetGameObject();
}

void SetImageEnabled(eng::Button* button, bool enabled) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->GetComponent<eng::RawImage>()) {
        image->SetEnabled(enabled);
    }
}

void SetBoxEnabled(eng::Transform* object, bool enabled) {
    if (object == nullptr) {
        return;
    }
    if (auto* box = object->GetGameObject().GetComponent<eng::BoxCollider>()) {
        box->SetEnabled(enabled);
    }
}

} // namespace game::gui_parts
