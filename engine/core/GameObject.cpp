/*
 * Keeps each object's effective active state in step with its own flag and its ancestors' state,
 * and hands new components over to the scene. SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which recomputes the state, has the scene apply a change and then
 * descends to the children. The static finders search the active scene and come back empty when
 * there is none.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : Object(std::move(name)), mScene(&scene), mTransform(*this) {}

GameObject::~GameObject() {
    // Components go first so that their destructors may still look at the object.
    mComponents.clear();
}

void GameObject::SetLayer(int layer) {
    // A layer outside 0..31 is ignored and the old one stays.
    if (layer >= 0 && layer < 32) {
        if (layer != mLayer) {
            mTransform.NoteChange();
        }
        mLayer = layer;
    }
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) {
        return;
    }
    mActiveSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = mTransform.Parent();
    const bool now = mActiveSelf && (parent == nullptr || parent->GetGameObject().mActiveInHierarchy);
    // An unchanged result ends the walk, since the descendants' states depend on what lies above
    // only through this flag.
    if (now == mActiveInHierarchy) {
        return;
    }
    // Stored before the scene is told, so that callbacks and the children's own refresh read the
    // new state.
    mActiveInHierarchy = now;
    mScene->ApplyActiveChange(*this, now);
    // Children may be re-parented by the callbacks, so walk a copy.
    const std::vector<Transform*> children = mTransform.Children();
    for (Transform* child : children) {
        child->GetGameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t hooks) {
    Component* raw = component.get();
    raw->mGameObject = this;
    raw->mHooks = hooks;
    mComponents.push_back(std::move(component));
    mScene->Register(raw);
}

GameObject* GameObject::Find(const std::string& name) {
    Scene* scene = SceneManager::ActiveScene();
    return scene != nullptr ? scene->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    Scene* scene = SceneManager::ActiveScene();
    return scene != nullptr ? scene->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    Scene* scene = SceneManager::ActiveScene();
    return scene != nullptr ? scene->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

} // namespace eng
