/*
 * Owns the game objects and drives their components through awake, enable, start, the update
 * hooks, disable and destroy. Registering a component puts it into the hook lists it asks for and
 * into the pending starts, and a hook reaches it only after RunStarts has started it. While a
 * BuildScope is open, waking is put off until the outermost scope closes. Destroying a component
 * blanks its list entries with null, and Compact drops those nulls afterwards.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace eng {

Scene::Scene(std::string name) : mName(std::move(name)) {}

Scene::~Scene() {
    // Set first, so that Destroy calls made by the callbacks below are ignored.
    mTearingDown = true;
    // Two separate passes put the OnDisable calls ahead of the first OnDestroy, and this
    // destructor frees components only after both.
    for (const auto& go : mObjects) {
        for (const auto& c : go->mComponents) {
            if (c->mEnableCalled) {
                c->mEnableCalled = false;
                c->OnDisable();
            }
        }
    }
    for (const auto& go : mObjects) {
        for (const auto& c : go->mComponents) {
            if (c->mAwoken) {
                c->OnDestroy();
            }
        }
    }
    // Components go while the game objects are still allocated, so a component's destructor does
    // not run after its own object is gone.
    for (auto& go : mObjects) {
        go->mComponents.clear();
    }
    mObjects.clear();
}

// Gives null for a null argument, for a component with no game object and for other kinds of
// Object.
Scene* Scene::Owning(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        return go->mScene;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        return c->mGameObject != nullptr ? c->mGameObject->mScene : nullptr;
    }
    return nullptr;
}

Scene::BuildScope::BuildScope(Scene& scene) : mScene(scene) {
    ++mScene.mBuildDepth;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest, and only the one that brings the depth back to 0 runs the deferred work.
    if (--mScene.mBuildDepth > 0) {
        return;
    }
    // Components added by these callbacks join the list and are handled in the same pass.
    for (size_t i = 0; i < mScene.mDeferredAwake.size(); ++i) {
        Component* c = mScene.mDeferredAwake[i];
        // Destruction may have blanked the entry. A component can also be listed twice, by
        // Register and by ApplyActiveChange; the flags in RunAwakeAndEnable keep the second turn
        // from repeating a callback.
        if (c != nullptr && c->mGameObject->ActiveInHierarchy()) {
            mScene.RunAwakeAndEnable(c);
        }
    }
    mScene.mDeferredAwake.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    mObjects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // The scene keeps ownership. The pointer stays valid when mObjects grows, because the vector
    // moves the unique_ptr and not the object.
    GameObject* go = mObjects.back().get();
    if (parent != nullptr) {
        go->GetTransform().SetParent(parent, false);
    }
    return go;
}

void Scene::Register(Component* component) {
    const uint32_t hooks = component->mHooks;
    if (hooks & HookUpdate) {
        mUpdateList.push_back(component);
    }
    if (hooks & HookFixedUpdate) {
        mFixedList.push_back(component);
    }
    if (hooks & HookLateUpdate) {
        mLateList.push_back(component);
    }
    if (hooks & HookAnimatorIK) {
        mIKList.push_back(component);
    }
    // Queued even when the object is inactive, so that Start can still follow once it becomes
    // active.
    mPendingStart.push_back(component);
    if (!component->mGameObject->ActiveInHierarchy()) {
        return;
    }
    if (mBuildDepth > 0) {
        mDeferredAwake.push_back(component);
    } else {
        RunAwakeAndEnable(component);
    }
}

void Scene::RunAwakeAndEnable(Component* c) {
    if (!c->mAwoken) {
        // Set before the call, so that switching the object off and on from inside Awake cannot
        // run Awake twice.
        c->mAwoken = true;
        c->Awake();
    }
    // Awake may have disabled the component, deactivated its object or asked for its destruction,
    // so the state is read after it. A component that is disabled from the outset is thus awoken
    // but not enabled.
    if (c->mEnabled && !c->mEnableCalled && c->mGameObject->ActiveInHierarchy() && !c->DestroyRequested()) {
        c->mEnableCalled = true;
        c->OnEnable();
    }
}

void Scene::ApplyActiveChange(GameObject& object, bool active) {
    // Components added by a callback are handled by their own registration, so walk what is there now.
    const size_t count = object.mComponents.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = object.mComponents[i].get();
        if (active) {
            if (mBuildDepth > 0) {
                mDeferredAwake.push_back(c);
            } else {
                RunAwakeAndEnable(c);
            }
        } else if (c->mEnableCalled) {
            // OnDisable answers an earlier OnEnable. Clearing the flag first keeps a nested
            // deactivation from calling it again and lets a later activation enable the component
            // anew.
            c->mEnableCalled = false;
            c->OnDisable();
        }
    }
}

void Scene::Destroy(Object* object, float delay) {
    if (object == nullptr || mTearingDown) {
        return;
    }
    // Without a delay, the plain-name and tag searches skip the object at once, although it is
    // freed only in FlushDestroys. With a delay it can still be found until it is destroyed.
    if (delay <= 0.0f) {
        object->mDestroyRequested = true;
    }
    // Holding the lifeline instead of the object lets the flush recognise an entry whose target is
    // already gone.
    mDestroyQueue.push_back({object->GetLifeline(), delay});
}

void Scene::DestroyImmediate(GameObject* object) {
    if (object != nullptr && object->GetLifeline()->object != nullptr) {
        DestroyNow(object);
        Compact();
    }
}

void Scene::FlushDestroys(float deltaTime) {
    // Delays are reduced once per flush, however many rounds follow: with a deltaTime of 0.02, a
    // delay of 0.05 goes to 0.03, 0.01 and -0.01, so it falls due in the third flush.
    for (auto& entry : mDestroyQueue) {
        entry.delay -= deltaTime;
    }
    // OnDestroy may queue more destroys; those with no delay are handled in this same flush.
    bool destroyedAny = false;
    while (true) {
        std::vector<std::shared_ptr<Lifeline>> due;
        std::vector<PendingDestroy> waiting;
        for (const auto& entry : mDestroyQueue) {
            if (entry.life->object == nullptr) {
                continue;
            }
            if (entry.delay <= 0.0f) {
                due.push_back(entry.life);
            } else {
                waiting.push_back(entry);
            }
        }
        if (due.empty()) {
            break;
        }
        // The queue is replaced before the callbacks run, so their Destroy calls append to it
        // without disturbing the walk over due, and the next round picks them up.
        mDestroyQueue = std::move(waiting);
        for (const auto& life : due) {
            Object* target = life->object;
            // An earlier target in this round may have taken this one with it, as when a parent
            // and its child are both due.
            if (target == nullptr) {
                continue;
            }
            destroyedAny = true;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(c);
            }
        }
    }
    if (destroyedAny || mNeedsCompact) {
        Compact();
    }
}

// Works on the object and its descendants in fixed steps: collect, disable, call OnDestroy,
// unlink, blank the lists, free. This method frees nothing until the callbacks of the whole
// subtree have run.
void Scene::DestroyNow(GameObject* root) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        subtree.push_back(go);
        for (Transform* child : go->GetTransform().Children()) {
            stack.push_back(&child->GetGameObject());
        }
    }
    for (GameObject* go : subtree) {
        go->mDestroyRequested = true;
        for (const auto& c : go->mComponents) {
            c->mDestroyRequested = true;
            if (c->mEnableCalled) {
                c->mEnableCalled = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (const auto& c : go->mComponents) {
            if (c->mAwoken) {
                c->OnDestroy();
            }
        }
    }
    // Only the root is cut from its parent; links inside the subtree can stay, as both ends are
    // freed together.
    if (Transform* parent = root->GetTransform().Parent()) {
        auto& siblings = parent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->GetTransform()), siblings.end());
        root->GetTransform().mParent = nullptr;
    }
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (GameObject* go : subtree) {
        for (const auto& c : go->mComponents) {
            // Overwriting with null instead of erasing keeps the other entries at their indexes,
            // which RunStarts and RunHookList rely on while they walk a list.
            std::replace(mPendingStart.begin(), mPendingStart.end(), c.get(),
                         static_cast<Component*>(nullptr));
            std::replace(mDeferredAwake.begin(), mDeferredAwake.end(), c.get(),
                         static_cast<Component*>(nullptr));
            for (auto* list : {&mUpdateList, &mFixedList, &mLateList, &mIKList}) {
                std::replace(list->begin(), list->end(), c.get(), static_cast<Component*>(nullptr));
            }
        }
    }
    for (auto& owned : mObjects) {
        if (owned && std::find(subtree.begin(), subtree.end(), owned.get()) != subtree.end()) {
            // Ownership moves to a local list, so mObjects no longer holds these objects when
            // their destructors run.
            graveyard.push_back(std::move(owned));
        }
    }
    std::erase_if(mObjects, [](const std::unique_ptr<GameObject>& go) { return go == nullptr; });
    mNeedsCompact = true;
    graveyard.clear();
}

void Scene::DestroyComponentNow(Component* component) {
    component->mDestroyRequested = true;
    if (component->mEnableCalled) {
        component->mEnableCalled = false;
        component->OnDisable();
    }
    if (component->mAwoken) {
        component->OnDestroy();
    }
    std::replace(mPendingStart.begin(), mPendingStart.end(), component, static_cast<Component*>(nullptr));
    std::replace(mDeferredAwake.begin(), mDeferredAwake.end(), component, static_cast<Component*>(nullptr));
    for (auto* list : {&mUpdateList, &mFixedList, &mLateList, &mIKList}) {
        std::replace(list->begin(), list->end(), component, static_cast<Component*>(nullptr));
    }
    auto& owned = component->mGameObject->mComponents;
    // This frees the component, so it must come after the lists have been blanked.
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    mNeedsCompact = true;
}

void Scene::Compact() {
    // mDeferredAwake is left out because the closing BuildScope skips its nulls and then clears
    // it.
    for (auto* list : {&mUpdateList, &mFixedList, &mLateList, &mIKList, &mPendingStart}) {
        std::erase(*list, nullptr);
    }
    mNeedsCompact = false;
}

void Scene::RunStarts() {
    // Start may create components; they are appended and started in this same pass.
    for (size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* c = mPendingStart[i];
        if (c == nullptr || c->mStarted || !c->mAwoken || !c->IsActiveAndEnabled()) {
            continue;
        }
        c->mStarted = true;
        mPendingStart[i] = nullptr;
        c->Start();
    }
    // What remains is still waiting: components not yet awake, or whose object is inactive, or
    // which are disabled. They are tried again on the next call.
    std::erase_if(mPendingStart, [](Component* c) { return c == nullptr || c->mStarted; });
}

void Scene::RunHookList(std::vector<Component*>& list, const std::function<void(Component&)>& call) {
    // Only what was registered before the pass runs; new components wait for their Start.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Checked just before each call, so a component can switch off another one further down
        // the list within the same pass.
        if (c != nullptr && c->mStarted && c->mEnabled && c->mGameObject->ActiveInHierarchy()) {
            call(*c);
        }
    }
}

void Scene::RunFixedUpdate() {
    RunHookList(mFixedList, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunHookList(mUpdateList, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunHookList(mLateList, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunAnimatorIK() {
    RunHookList(mIKList, [](Component& c) { c.OnAnimatorIK(0); });
}

GameObject* Scene::Find(const std::string& name) const {
    // A path must begin at an object without a parent: Menu/Panel/Ok looks for a root Menu and
    // hands Panel/Ok to its transform. If that fails, the next root named Menu is tried.
    const size_t slash = name.find('/');
    if (slash != std::string::npos) {
        const std::string head = name.substr(0, slash);
        for (const auto& go : mObjects) {
            if (go->Name() == head && go->GetTransform().Parent() == nullptr && go->ActiveInHierarchy()) {
                Transform* t = go->GetTransform().Find(name.substr(slash + 1));
                if (t != nullptr && t->GetGameObject().ActiveInHierarchy()) {
                    return &t->GetGameObject();
                }
            }
        }
        return nullptr;
    }
    for (const auto& go : mObjects) {
        if (go->ActiveInHierarchy() && !go->DestroyRequested() && go->Name() == name) {
            return go.get();
        }
    }
    return nullptr;
}

// Slashes have no special meaning here; they are compared as part of the name.
GameObject* Scene::FindIncludingInactive(const std::string& name) const {
    for (const auto& go : mObjects) {
        if (!go->DestroyRequested() && go->Name() == name) {
            return go.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& go : mObjects) {
        if (go->ActiveInHierarchy() && !go->DestroyRequested() && go->Tag() == tag) {
            return go.get();
        }
    }
    return nullptr;
}

// The pointers are borrowed and follow the order of mObjects; they must not be kept past the
// destruction of their objects.
std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : mObjects) {
        if (go->ActiveInHierarchy() && !go->DestroyRequested() && go->Tag() == tag) {
            out.push_back(go.get());
        }
    }
    return out;
}

} // namespace eng
