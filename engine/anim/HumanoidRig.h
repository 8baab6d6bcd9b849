// The box-figure humanoid: a named bone hierarchy for a 1.8 m adult under a root object, and its look-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace eng {

class GameObject;
class Transform;

/// The bones of the humanoid, parents before children.
enum class HumanBone : uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

/// Number of bones in the humanoid.
inline constexpr int cHumanBoneCount = static_cast<int>(HumanBone::Count);

/// A set of bones as bits, one per HumanBone.
using BoneMask = uint32_t;

/// The mask holding one bone.
constexpr BoneMask MaskOf(HumanBone bone) {
    return BoneMask{1} << static_cast<int>(bone);
}

/// The mask of every bone.
inline constexpr BoneMask cAllBones = (BoneMask{1} << cHumanBoneCount) - 1;

/// What a limb's box is dressed in, so that a builder can colour the figure.
enum class BodyPart : uint8_t { Skin, Shirt, Trousers, Shoes, None };

/// One bone of the humanoid as a builder needs it to give the figure a body.
struct BoneDesc {
    HumanBone bone;
    /// The bone object's name ("Hips", "LeftUpperArm", ...).
    std::string_view name;
    /// The parent bone; Hips has none and names itself.
    HumanBone parent;
    /// Rest position relative to the parent bone (Hips: relative to the root), in metres.
    Vector3 restLocal;
    /// Distance from this joint to the next one down the chain (0 for joints that only place others).
    float length;
    /// The limb box in the bone's own space: its size and centre in metres; a zero size means no box.
    Vector3 boxSize;
    Vector3 boxCentre;
    BodyPart part;
};

/// Holds the bones of one humanoid; lives on the root object, whose origin is between the feet on the ground.
class HumanoidRig : public Component {
public:
    HumanoidRig() { ++sMade; }

    /// How many rigs were ever made: a search for a rig that found none holds while this and
    /// Transform::ParentChanges() stay the same.
    static uint64_t Made() { return sMade; }

    /// Creates the bone objects under `root` in their rest placement and adds the rig component to it.
    static HumanoidRig* Build(GameObject& root);

    /// The transform of a bone, or nullptr when its object has been destroyed.
    Transform* Bone(HumanBone bone) const;
    /// Every bone, parents before children, indexed by HumanBone.
    static std::span<const BoneDesc, cHumanBoneCount> Bones();
    /// The object name of a bone ("Hips", "LeftUpperArm", ...).
    static std::string_view BoneName(HumanBone bone);
    /// The parent bone; Hips has none and answers Hips.
    static HumanBone Parent(HumanBone bone);
    /// The rest position of a bone relative to its parent (Hips: relative to the root), in metres.
    static Vector3 RestLocalPosition(HumanBone bone);

    /// Every bone back to its rest placement.
    void ResetToRest();

private:
    static inline uint64_t sMade = 0;

    std::array<Ref<GameObject>, cHumanBoneCount> mBones;
    std::array<Transform*, cHumanBoneCount> mTransforms{};
};

} // namespace eng
