/*
 * Forwards name, tag and transform queries to the owning game object, which must be attached
 * first, and turns changes of the enabled flag into paired OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return mGameObject->GetTransform();
}

const std::string& Component::Name() const {
    return mGameObject->Name();
}

void Component::SetName(std::string name) {
    mGameObject->SetName(std::move(name));
}

const std::string& Component::Tag() const {
    return mGameObject->Tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return mGameObject->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mGameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) {
        return;
    }
    mEnabled = enabled;
    // Before Awake or on an inactive object only the flag changes; no hook runs here.
    if (!mAwoken || !mGameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled && !mEnableCalled) {
        // Set before the hook, so that a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        mEnableCalled = true;
        OnEnable();
    } else if (!enabled && mEnableCalled) {
        mEnableCalled = false;
        OnDisable();
    }
}

} // namespace eng
