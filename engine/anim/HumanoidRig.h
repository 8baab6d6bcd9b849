// The box-figure humanoid: a named bone hierarchy for a 1.8 m adult under a root object, and its look-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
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

/// Colours of the box figure, linear RGB in [0, 1].
struct RigColours {
    Vector3 skin{0.85f, 0.66f, 0.52f};
    Vector3 shirt{0.20f, 0.35f, 0.65f};
    Vector3 trousers{0.18f, 0.18f, 0.22f};
    Vector3 shoes{0.08f, 0.06f, 0.05f};
};

/// Holds the bones of one humanoid; lives on the root object, whose origin is between the feet on the ground.
class HumanoidRig : public Component {
public:
    /// Creates the bone objects under `root` in their rest placement and adds the rig component to it.
    static HumanoidRig* Build(GameObject& root);
    /// Builds the bones and gives each limb a coloured box mesh.
    static HumanoidRig* BuildWithMeshes(GameObject& root, const RigColours& colours = {});

    /// The transform of a bone, or nullptr when its object has been destroyed.
    Transform* Bone(HumanBone bone) const;
    /// The object name of a bone ("Hips", "LeftUpperArm", ...).
    static std::string_view BoneName(HumanBone bone);
    /// The parent bone; Hips has none and answers Hips.
    static HumanBone Parent(HumanBone bone);
    /// The rest position of a bone relative to its parent (Hips: relative to the root), in metres.
    static Vector3 RestLocalPosition(HumanBone bone);

    /// Gives every limb of this rig a box mesh in the colour of its clothing.
    void AttachMeshes(const RigColours& colours = {});

    /// Every bone back to its rest placement.
    void ResetToRest();

private:
    std::array<Ref<GameObject>, cHumanBoneCount> mBones;
    std::array<Transform*, cHumanBoneCount> mTransforms{};
};

} // namespace eng
