// Templates of object hierarchies, built afresh by a factory each time they are instantiated.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Scene;

/// A named factory for an object hierarchy; copies are named after it plus "(Clone)".
class Prefab {
public:
    /// Builds the hierarchy in a scene and returns its root; runs inside a build scope.
    using Factory = std::function<GameObject*(Scene&)>;

    Prefab(std::string name, Factory factory);
    const std::string& Name() const { return mName; }

    /// Builds a copy in the active scene at a world position and rotation; nullptr when there is none.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation) const;
    /// Builds a copy in a given scene.
    GameObject* Instantiate(Scene& scene, const Vector3& position, const Quaternion& rotation) const;
    /// Builds a copy under a parent, keeping the template's local placement.
    GameObject* Instantiate(Transform& parent) const;

private:
    std::string mName;
    Factory mFactory;
};

/// Shared handle to a template, as scene fields hold them.
using PrefabRef = std::shared_ptr<const Prefab>;

} // namespace eng
