// Builds the humanoid's bones with adult proportions; the boxes that give it a body are described here too.
#include "engine/anim/HumanoidRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <string>

namespace eng {

namespace {

using B = HumanBone;
using P = BodyPart;

// Heights put the hips at 0.95 m, the shoulders at 1.42 m and the top of the head at 1.8 m; the arms hang
// straight down and the legs straight under the hips, so the rest pose has identity local rotations.
constexpr std::array<BoneDesc, cHumanBoneCount> cBones{{
    {B::Hips,
     "Hips",
     B::Hips,
     {0.0f, 0.95f, 0.0f},
     0.10f,
     {0.34f, 0.16f, 0.20f},
     {0.0f, 0.02f, 0.0f},
     P::Trousers},
    {B::Spine,
     "Spine",
     B::Hips,
     {0.0f, 0.10f, 0.0f},
     0.18f,
     {0.32f, 0.18f, 0.19f},
     {0.0f, 0.09f, 0.0f},
     P::Shirt},
    {B::Chest,
     "Chest",
     B::Spine,
     {0.0f, 0.18f, 0.0f},
     0.25f,
     {0.38f, 0.25f, 0.22f},
     {0.0f, 0.12f, 0.0f},
     P::Shirt},
    {B::Neck,
     "Neck",
     B::Chest,
     {0.0f, 0.25f, 0.0f},
     0.09f,
     {0.09f, 0.10f, 0.09f},
     {0.0f, 0.04f, 0.0f},
     P::Skin},
    {B::Head,
     "Head",
     B::Neck,
     {0.0f, 0.09f, 0.0f},
     0.23f,
     {0.19f, 0.23f, 0.21f},
     {0.0f, 0.115f, 0.01f},
     P::Skin},
    {B::LeftShoulder, "LeftShoulder", B::Chest, {-0.07f, 0.19f, 0.0f}, 0.12f, {}, {}, P::None},
    {B::LeftUpperArm,
     "LeftUpperArm",
     B::LeftShoulder,
     {-0.12f, 0.0f, 0.0f},
     0.30f,
     {0.10f, 0.30f, 0.10f},
     {0.0f, -0.15f, 0.0f},
     P::Shirt},
    {B::LeftLowerArm,
     "LeftLowerArm",
     B::LeftUpperArm,
     {0.0f, -0.30f, 0.0f},
     0.26f,
     {0.085f, 0.26f, 0.085f},
     {0.0f, -0.13f, 0.0f},
     P::Skin},
    {B::LeftHand,
     "LeftHand",
     B::LeftLowerArm,
     {0.0f, -0.26f, 0.0f},
     0.16f,
     {0.08f, 0.16f, 0.04f},
     {0.0f, -0.08f, 0.0f},
     P::Skin},
    {B::RightShoulder, "RightShoulder", B::Chest, {0.07f, 0.19f, 0.0f}, 0.12f, {}, {}, P::None},
    {B::RightUpperArm,
     "RightUpperArm",
     B::RightShoulder,
     {0.12f, 0.0f, 0.0f},
     0.30f,
     {0.10f, 0.30f, 0.10f},
     {0.0f, -0.15f, 0.0f},
     P::Shirt},
    {B::RightLowerArm,
     "RightLowerArm",
     B::RightUpperArm,
     {0.0f, -0.30f, 0.0f},
     0.26f,
     {0.085f, 0.26f, 0.085f},
     {0.0f, -0.13f, 0.0f},
     P::Skin},
    {B::RightHand,
     "RightHand",
     B::RightLowerArm,
     {0.0f, -0.26f, 0.0f},
     0.16f,
     {0.08f, 0.16f, 0.04f},
     {0.0f, -0.08f, 0.0f},
     P::Skin},
    {B::LeftUpperLeg,
     "LeftUpperLeg",
     B::Hips,
     {-0.09f, -0.05f, 0.0f},
     0.43f,
     {0.15f, 0.43f, 0.15f},
     {0.0f, -0.215f, 0.0f},
     P::Trousers},
    {B::LeftLowerLeg,
     "LeftLowerLeg",
     B::LeftUpperLeg,
     {0.0f, -0.43f, 0.0f},
     0.42f,
     {0.12f, 0.42f, 0.12f},
     {0.0f, -0.21f, 0.0f},
     P::Trousers},
    {B::LeftFoot,
     "LeftFoot",
     B::LeftLowerLeg,
     {0.0f, -0.42f, 0.0f},
     0.25f,
     {0.10f, 0.06f, 0.25f},
     {0.0f, -0.02f, 0.06f},
     P::Shoes},
    {B::RightUpperLeg,
     "RightUpperLeg",
     B::Hips,
     {0.09f, -0.05f, 0.0f},
     0.43f,
     {0.15f, 0.43f, 0.15f},
     {0.0f, -0.215f, 0.0f},
     P::Trousers},
    {B::RightLowerLeg,
     "RightLowerLeg",
     B::RightUpperLeg,
     {0.0f, -0.43f, 0.0f},
     0.42f,
     {0.12f, 0.42f, 0.12f},
     {0.0f, -0.21f, 0.0f},
     P::Trousers},
    {B::RightFoot,
     "RightFoot",
     B::RightLowerLeg,
     {0.0f, -0.42f, 0.0f},
     0.25f,
     {0.10f, 0.06f, 0.25f},
     {0.0f, -0.02f, 0.06f},
     P::Shoes},
}};

// Looks a bone up by its enum value alone, so cBones must list its entries in HumanBone order.
// There is no range check; the value must be below cHumanBoneCount.
const BoneDesc& Info(HumanBone bone) {
    return cBones[static_cast<size_t>(bone)];
}

} // namespace

// Works in two passes: it first creates one object per table entry, chained under root, then adds
// the rig component to root and hands it the finished bones. Each call creates a new set of bones.
HumanoidRig* HumanoidRig::Build(GameObject& root) {
    Scene& scene = root.GetScene();
    std::array<Transform*, cHumanBoneCount> made{};
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const BoneDesc& info = cBones[static_cast<size_t>(i)];
        // A parent must come before its children in cBones, or its slot in made would still be
        // null here. Hips names itself as parent, so index 0 is attached to root instead.
        Transform* parent = i == 0 ? &root.GetTransform() : made[static_cast<size_t>(info.parent)];
        GameObject* bone = scene.CreateGameObject(std::string(info.name), parent);
        // The layer is copied once, at build time; nothing here carries a later change of root's
        // layer to the bones.
        bone->SetLayer(root.Layer());
        // Offsets are relative to the parent and add up along the chain: a foot ends at 0.95 -
        // 0.05 - 0.43 - 0.42 = 0.05 m above root.
        bone->GetTransform().SetLocalPosition(info.restLocal);
        made[static_cast<size_t>(i)] = &bone->GetTransform();
    }
    // The rig's arrays are filled only after this call, so code that runs inside AddComponent
    // cannot find the bones through Bone yet.
    auto* rig = root.AddComponent<HumanoidRig>();
    for (int i = 0; i < cHumanBoneCount; ++i) {
        rig->mTransforms[static_cast<size_t>(i)] = made[static_cast<size_t>(i)];
        // Both arrays share the HumanBone index, and Bone relies on the two entries describing the
        // same object.
        rig->mBones[static_cast<size_t>(i)] = &made[static_cast<size_t>(i)]->GetGameObject();
    }
    return rig;
}

// Tests the mBones entry before handing out the transform stored beside it, and returns null when
// that entry is empty. Callers must check the result, as ResetToRest does.
Transform* HumanoidRig::Bone(HumanBone bone) const {
    const auto index = static_cast<size_t>(bone);
    return mBones[index] ? mTransforms[index] : nullptr;
}

// Returns a view of the static table, not a copy, so it stays valid for the whole run. The table
// is constexpr, which lets HumanoidClips read leg lengths from it while its own globals are being
// initialised.
std::span<const BoneDesc, cHumanBoneCount> HumanoidRig::Bones() {
    return cBones;
}

std::string_view HumanoidRig::BoneName(HumanBone bone) {
    return Info(bone).name;
}

// Hips returns itself, so a loop climbing the hierarchy must stop at Hips; no value stands for "no
// parent".
HumanBone HumanoidRig::Parent(HumanBone bone) {
    return Info(bone).parent;
}

// The offset is measured from the parent bone, or from the rig's root object for Hips.
Vector3 HumanoidRig::RestLocalPosition(HumanBone bone) {
    return Info(bone).restLocal;
}

// Restores local position and rotation only, leaving scale and the root object's own transform
// alone. As the values are local, the order of bones does not matter.
void HumanoidRig::ResetToRest() {
    for (int i = 0; i < cHumanBoneCount; ++i) {
        // A bone that is gone is skipped, and the remaining ones are still reset.
        if (Transform* t = Bone(static_cast<HumanBone>(i))) {
            t->SetLocalPosition(cBones[static_cast<size_t>(i)].restLocal);
            // Identity is the rest rotation because the table's offsets alone already describe
            // hanging arms and straight legs.
            t->SetLocalRotation(Quaternion::Identity());
        }
    }
}

} // namespace eng
