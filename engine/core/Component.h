// Behaviour attached to a game object; the engine calls its hooks in the frame order of the app.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Which per-frame hooks a component type overrides, so that only those are iterated.
enum HookMask : uint32_t {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookAnimatorIK = 1u << 3,
};

/// A piece of behaviour owned by a game object. Hooks run only while the component is enabled and its
/// object is active in the hierarchy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return mEnabled; }
    /// Enables or disables the component; OnEnable / OnDisable follow when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    /// Once, when the component is created on an active object (or when its object first becomes active).
    virtual void Awake() {}
    /// Each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Each time it stops being enabled and active, and before it is destroyed.
    virtual void OnDisable() {}
    /// Once, before the first Update in which it is enabled and active.
    virtual void Start() {}
    /// Every fixed step of 0.02 s of game time, before the physics step.
    virtual void FixedUpdate() {}
    /// Once per rendered frame.
    virtual void Update() {}
    /// Once per rendered frame, after animation.
    virtual void LateUpdate() {}
    /// In the animator's IK pass of the given layer, on the animator's object.
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    /// When the component or its object is destroyed.
    virtual void OnDestroy() {}
    /// Trigger contacts, after the physics step; `other` is the collider touched.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// Solid contacts, after the physics step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// The per-frame hooks overridden by type T, found at compile time.
    template <class T> static constexpr uint32_t HooksOf() {
        uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            mask |= HookUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
            mask |= HookFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
            mask |= HookLateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>) {
            mask |= HookAnimatorIK;
        }
        return mask;
    }

    uint32_t Hooks() const { return mHooks; }
    bool Started() const { return mStarted; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* mGameObject = nullptr;
    uint32_t mHooks = 0;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableCalled = false;
};

} // namespace eng

// GameObject defines the component look-up templates declared above.
#include "engine/core/GameObject.h"
