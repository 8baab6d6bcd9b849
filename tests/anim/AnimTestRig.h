// A character for the animation tests: a root with the humanoid rig and an animator, built in a TestWorld.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <array>
#include <functional>
#include <string>

namespace animtest {

/// Pointers into the scene built by MakeCharacter.
struct Character {
    eng::GameObject* root = nullptr;
    eng::HumanoidRig* rig = nullptr;
    eng::Animator* animator = nullptr;

    /// World position of a bone.
    eng::Vector3 At(eng::HumanBone bone) const { return rig->Bone(bone)->Position(); }
    /// Local rotations of every bone, to compare poses.
    std::array<eng::Quaternion, eng::cHumanBoneCount> LocalPose() const {
        std::array<eng::Quaternion, eng::cHumanBoneCount> pose{};
        for (int i = 0; i < eng::cHumanBoneCount; ++i) {
            pose[static_cast<size_t>(i)] = rig->Bone(static_cast<eng::HumanBone>(i))->LocalRotation();
        }
        return pose;
    }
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

/// A game component whose IK hook runs a test's function, the way the weapons and the door reach do.
class IKHook : public eng::Component {
public:
    std::function<void(eng::Animator&, int)> onIK;
    int calls = 0;

    void OnAnimatorIK(int layerIndex) override {
        ++calls;
        if (onIK) {
            onIK(*GetComponent<eng::Animator>(), layerIndex);
        }
    }
};

/// Largest angle in degrees between two poses' matching bones.
inline float PoseDifference(const std::array<eng::Quaternion, eng::cHumanBoneCount>& a,
                            const std::array<eng::Quaternion, eng::cHumanBoneCount>& b) {
    float worst = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        const float angle = eng::Quaternion::Angle(a[i], b[i]);
        worst = angle > worst ? angle : worst;
    }
    return worst;
}

} // namespace animtest
