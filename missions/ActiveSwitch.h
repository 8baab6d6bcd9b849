// Switches mission objects on and off, leaving alone those already in the state asked for.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::detail {

inline void SetActive(eng::GameObject* object, bool active) {
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

inline void SetActive(eng::Transform* transform, bool active) {
    if (transform != nullptr) {
        SetActive(&transform->GetGameObject(), active);
    }
}

} // namespace game::detail
