// A set of game objects with the per-frame hook lists, the deferred-destroy queue and the look-ups.
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Owns every object of one loaded scene and runs their hooks in the order the app asks for.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }

    /// Creates an empty active object at the origin, optionally under a parent (local placement zero).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Queues an object or component for destruction at the end of the frame once `delay` seconds pass.
    void Destroy(Object* object, float delay = 0.0f);
    /// Destroys at once, outside any iteration (scene teardown, tests).
    void DestroyImmediate(GameObject* object);

    /// While a build scope is open, Awake / OnEnable of new components wait until the outermost scope
    /// closes, so that builders can set fields first.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& mScene;
    };

    /// First active object of that name; "a/b" follows a path from a root object.
    GameObject* Find(const std::string& name) const;
    /// First object of that name, active or not.
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    /// Every live object in creation order (inactive ones too).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return mObjects; }
    /// Every enabled, active component of type T.
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& go : mObjects) {
            if (!go->ActiveInHierarchy() || go->DestroyRequested()) {
                continue;
            }
            for (const auto& c : go->Components()) {
                if (T* t = dynamic_cast<T*>(c.get());
                    t != nullptr && c->Enabled() && !c->DestroyRequested()) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }

    /// Runs Start on components that are enabled and active and have not started yet.
    void RunStarts();
    /// True while some component still waits for its Start.
    bool HasPendingStarts() const { return !mPendingStart.empty(); }
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunAnimatorIK();
    /// Counts down delayed destroys by `deltaTime` and destroys everything that is due.
    void FlushDestroys(float deltaTime);

    /// The scene that owns an object or component, or nullptr.
    static Scene* Owning(Object* object);

private:
    friend class GameObject;
    friend class Component;
    struct PendingDestroy {
        std::shared_ptr<Lifeline> life;
        float delay;
    };

    void Register(Component* component);
    void RunAwakeAndEnable(Component* component);
    void ApplyActiveChange(GameObject& object, bool active);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RunHookList(std::vector<Component*>& list, const std::function<void(Component&)>& call);
    void Compact();

    std::string mName;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<Component*> mPendingStart;
    std::vector<Component*> mUpdateList;
    std::vector<Component*> mFixedList;
    std::vector<Component*> mLateList;
    std::vector<Component*> mIKList;
    std::vector<Component*> mDeferredAwake;
    std::vector<PendingDestroy> mDestroyQueue;
    int mBuildDepth = 0;
    bool mTearingDown = false;
    bool mNeedsCompact = false;
};

} // namespace eng
