// A character for the animation tests: a root with the humanoid rig and an animator, built in a TestWorld.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <string>

namespace animtest {

/// Pointers into the scene built by MakeCharacter.
struct Character {
    eng::GameObject* root = nullptr;
    eng::HumanoidRig* rig = nullptr;
    eng::Animator* animator = nullptr;

    /// World position of a bone.
    eng::Vector3 At(eng::HumanBone bone) const { return rig->Bone(bone)->Position(); }
};

/// A rigged character standing at `position` facing `yawDeg` about the vertical, with or without an animator.
inline Character MakeCharacter(eng::Scene& scene, const std::string& name = "Player",
                               const eng::Vector3& position = {}, float yawDeg = 0.0f,
                               bool withAnimator = true) {
    Character c;
    c.root = scene.CreateGameObject(name);
    c.root->GetTransform().SetPositionAndRotation(position, eng::Quaternion::Euler(0.0f, yawDeg, 0.0f));
    c.rig = eng::HumanoidRig::Build(*c.root);
    if (withAnimator) {
        c.animator = c.root->AddComponent<eng::Animator>();
    }
    return c;
}

} // namespace animtest
