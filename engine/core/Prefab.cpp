/*
 * Turns a stored factory into live objects: it opens a build scope on the target scene, runs the
 * factory, then names and places the root. The scope stays open until the return, so Awake and
 * OnEnable, held back during a build, find the final name and placement.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

Prefab::Prefab(std::string name, Factory factory) : mName(std::move(name)), mFactory(std::move(factory)) {}

GameObject* Prefab::Instantiate(const Vector3& position, const Quaternion& rotation) const {
    Scene* scene = SceneManager::ActiveScene();
    return scene != nullptr ? Instantiate(*scene, position, rotation) : nullptr;
}

GameObject* Prefab::Instantiate(Scene& scene, const Vector3& position, const Quaternion& rotation) const {
    Scene::BuildScope scope(scene);
    GameObject* root = mFactory(scene);
    if (root == nullptr) {
        return nullptr;
    }
    root->SetName(mName + "(Clone)");
    root->GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

GameObject* Prefab::Instantiate(Transform& parent) const {
    // The copy joins the parent's scene, which need not be the active one.
    Scene& scene = parent.GetGameObject().GetScene();
    Scene::BuildScope scope(scene);
    GameObject* root = mFactory(scene);
    if (root == nullptr) {
        return nullptr;
    }
    root->SetName(mName + "(Clone)");
    root->GetTransform().SetParent(&parent, false);
    return root;
}

} // namespace eng
