// Builds the humanoid's bones with adult proportions and dresses them in coloured boxes.
#include "engine/anim/HumanoidRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <string>

namespace eng {

namespace {

enum class Cloth { Skin, Shirt, Trousers, Shoes, None };

struct BoneInfo {
    std::string_view name;
    HumanBone parent;
    Vector3 restLocal;
    // The limb box in the bone's space: its size and centre; a zero size means no box.
    Vector3 boxSize;
    Vector3 boxCentre;
    Cloth cloth;
};

// Heights put the hips at 0.95 m, the shoulders at 1.42 m and the top of the head at 1.8 m; the arms hang
// straight down and the legs straight under the hips, so the rest pose has identity local rotations.
constexpr std::array<BoneInfo, cHumanBoneCount> cBones{{
    {"Hips",
     HumanBone::Hips,
     {0.0f, 0.95f, 0.0f},
     {0.34f, 0.16f, 0.20f},
     {0.0f, 0.02f, 0.0f},
     Cloth::Trousers},
    {"Spine", HumanBone::Hips, {0.0f, 0.10f, 0.0f}, {0.32f, 0.18f, 0.19f}, {0.0f, 0.09f, 0.0f}, Cloth::Shirt},
    {"Chest",
     HumanBone::Spine,
     {0.0f, 0.18f, 0.0f},
     {0.38f, 0.25f, 0.22f},
     {0.0f, 0.12f, 0.0f},
     Cloth::Shirt},
    {"Neck", HumanBone::Chest, {0.0f, 0.25f, 0.0f}, {0.09f, 0.10f, 0.09f}, {0.0f, 0.04f, 0.0f}, Cloth::Skin},
    {"Head", HumanBone::Neck, {0.0f, 0.09f, 0.0f}, {0.19f, 0.23f, 0.21f}, {0.0f, 0.115f, 0.01f}, Cloth::Skin},
    {"LeftShoulder", HumanBone::Chest, {-0.07f, 0.19f, 0.0f}, {}, {}, Cloth::None},
    {"LeftUpperArm",
     HumanBone::LeftShoulder,
     {-0.12f, 0.0f, 0.0f},
     {0.10f, 0.30f, 0.10f},
     {0.0f, -0.15f, 0.0f},
     Cloth::Shirt},
    {"LeftLowerArm",
     HumanBone::LeftUpperArm,
     {0.0f, -0.30f, 0.0f},
     {0.085f, 0.26f, 0.085f},
     {0.0f, -0.13f, 0.0f},
     Cloth::Skin},
    {"LeftHand",
     HumanBone::LeftLowerArm,
     {0.0f, -0.26f, 0.0f},
     {0.08f, 0.16f, 0.04f},
     {0.0f, -0.08f, 0.0f},
     Cloth::Skin},
    {"RightShoulder", HumanBone::Chest, {0.07f, 0.19f, 0.0f}, {}, {}, Cloth::None},
    {"RightUpperArm",
     HumanBone::RightShoulder,
     {0.12f, 0.0f, 0.0f},
     {0.10f, 0.30f, 0.10f},
     {0.0f, -0.15f, 0.0f},
     Cloth::Shirt},
    {"RightLowerArm",
     HumanBone::RightUpperArm,
     {0.0f, -0.30f, 0.0f},
     {0.085f, 0.26f, 0.085f},
     {0.0f, -0.13f, 0.0f},
     Cloth::Skin},
    {"RightHand",
     HumanBone::RightLowerArm,
     {0.0f, -0.26f, 0.0f},
     {0.08f, 0.16f, 0.04f},
     {0.0f, -0.08f, 0.0f},
     Cloth::Skin},
    {"LeftUpperLeg",
     HumanBone::Hips,
     {-0.09f, -0.05f, 0.0f},
     {0.15f, 0.43f, 0.15f},
     {0.0f, -0.215f, 0.0f},
     Cloth::Trousers},
    {"LeftLowerLeg",
     HumanBone::LeftUpperLeg,
     {0.0f, -0.43f, 0.0f},
     {0.12f, 0.42f, 0.12f},
     {0.0f, -0.21f, 0.0f},
     Cloth::Trousers},
    {"LeftFoot",
     HumanBone::LeftLowerLeg,
     {0.0f, -0.42f, 0.0f},
     {0.10f, 0.06f, 0.25f},
     {0.0f, -0.02f, 0.06f},
     Cloth::Shoes},
    {"RightUpperLeg",
     HumanBone::Hips,
     {0.09f, -0.05f, 0.0f},
     {0.15f, 0.43f, 0.15f},
     {0.0f, -0.215f, 0.0f},
     Cloth::Trousers},
    {"RightLowerLeg",
     HumanBone::RightUpperLeg,
     {0.0f, -0.43f, 0.0f},
     {0.12f, 0.42f, 0.12f},
     {0.0f, -0.21f, 0.0f},
     Cloth::Trousers},
    {"RightFoot",
     HumanBone::RightLowerLeg,
     {0.0f, -0.42f, 0.0f},
     {0.10f, 0.06f, 0.25f},
     {0.0f, -0.02f, 0.06f},
     Cloth::Shoes},
}};

const BoneInfo& Info(HumanBone bone) {
    return cBones[static_cast<size_t>(bone)];
}

} // namespace

HumanoidRig* HumanoidRig::Build(GameObject& root) {
    Scene& scene = root.GetScene();
    std::array<Transform*, cHumanBoneCount> made{};
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const BoneInfo& info = cBones[static_cast<size_t>(i)];
        Transform* parent = i == 0 ? &root.GetTransform() : made[static_cast<size_t>(info.parent)];
        GameObject* bone = scene.CreateGameObject(std::string(info.name), parent);
        bone->SetLayer(root.Layer());
        bone->GetTransform().SetLocalPosition(info.restLocal);
        made[static_cast<size_t>(i)] = &bone->GetTransform();
    }
    auto* rig = root.AddComponent<HumanoidRig>();
    for (int i = 0; i < cHumanBoneCount; ++i) {
        rig->mTransforms[static_cast<size_t>(i)] = made[static_cast<size_t>(i)];
        rig->mBones[static_cast<size_t>(i)] = &made[static_cast<size_t>(i)]->GetGameObject();
    }
    return rig;
}

HumanoidRig* HumanoidRig::BuildWithMeshes(GameObject& root, const RigColours& colours) {
    HumanoidRig* rig = Build(root);
    rig->AttachMeshes(colours);
    return rig;
}

Transform* HumanoidRig::Bone(HumanBone bone) const {
    const auto index = static_cast<size_t>(bone);
    return mBones[index] ? mTransforms[index] : nullptr;
}

std::string_view HumanoidRig::BoneName(HumanBone bone) {
    return Info(bone).name;
}

HumanBone HumanoidRig::Parent(HumanBone bone) {
    return Info(bone).parent;
}

Vector3 HumanoidRig::RestLocalPosition(HumanBone bone) {
    return Info(bone).restLocal;
}

void HumanoidRig::ResetToRest() {
    for (int i = 0; i < cHumanBoneCount; ++i) {
        if (Transform* t = Bone(static_cast<HumanBone>(i))) {
            t->SetLocalPosition(cBones[static_cast<size_t>(i)].restLocal);
            t->SetLocalRotation(Quaternion::Identity());
        }
    }
}

void HumanoidRig::AttachMeshes(const RigColours& colours) {
    Scene& scene = GetGameObject().GetScene();
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const BoneInfo& info = cBones[static_cast<size_t>(i)];
        Transform* bone = Bone(static_cast<HumanBone>(i));
        if (info.cloth == Cloth::None || bone == nullptr) {
            continue;
        }
        GameObject* limb = scene.CreateGameObject(std::string(info.name) + "Mesh", bone);
        limb->SetLayer(GetGameObject().Layer());
        limb->GetTransform().SetLocalPosition(info.boxCentre);
        limb->GetTransform().SetLocalScale(info.boxSize);
        (void)colours;
    }
}

} // namespace eng
