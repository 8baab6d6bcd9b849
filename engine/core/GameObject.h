// A named, tagged, layered object in a scene with a transform and components.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

/// An object of a scene. Created and destroyed through its Scene, which owns it.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    Scene& GetScene() const { return *mScene; }

    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return mTag == tag; }
    /// Layer index 0..31.
    int Layer() const { return mLayer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return mActiveSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// Activates or deactivates; components get OnEnable / OnDisable as the hierarchy state changes.
    void SetActive(bool active);

    /// Adds a component of type T; Awake and OnEnable run now, or when the scene build or activation ends.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), Component::HooksOf<T>());
        return raw;
    }
    /// The first component of type T (or derived), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : mComponents) {
            if (!c->DestroyRequested()) {
                if (T* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents) {
            if (T* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->DestroyRequested()) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// Depth-first search of this object and its descendants; inactive objects skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : mTransform.Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This object or the nearest ancestor holding a T; inactive objects skipped unless asked.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &mTransform; t != nullptr; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.ActiveInHierarchy()) {
                continue;
            }
            if (T* found = go.GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    /// The first active object of that name in the active scene ("a/b" follows a path), or nullptr.
    static GameObject* Find(const std::string& name);
    /// The first active object with the tag in the active scene, or nullptr.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (Transform* child : mTransform.Children()) {
            child->GetGameObject().CollectInChildren(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component, uint32_t hooks);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Scene* mScene;
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
};

template <class T> T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return mGameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace eng
