// A humanoid pose: one local rotation per bone and an offset of the hips, with weighted blending.
#pragma once

#include "engine/anim/HumanoidRig.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <array>

namespace eng {

/// Local bone rotations relative to the rest pose, plus the hips' offset from their rest position.
class Pose {
public:
    /// The rest pose: identity rotations, no hips offset.
    Pose() { SetRest(); }

    /// Back to the rest pose.
    void SetRest();
    Quaternion& Rotation(HumanBone bone) { return mRotations[static_cast<size_t>(bone)]; }
    const Quaternion& Rotation(HumanBone bone) const { return mRotations[static_cast<size_t>(bone)]; }
    /// Sets a bone's local rotation from euler angles in degrees (Z, then X, then Y).
    void SetEuler(HumanBone bone, float xDeg, float yDeg, float zDeg) {
        Rotation(bone) = Quaternion::Euler(xDeg, yDeg, zDeg);
    }
    Vector3& HipsOffset() { return mHipsOffset; }
    const Vector3& HipsOffset() const { return mHipsOffset; }

    /// Starts a weighted sum: every rotation and the offset become zero. Follow with Add and Normalize.
    void ClearForSum();
    /// Adds `weight` of another pose to the sum, keeping each rotation in the same hemisphere.
    void Add(const Pose& other, float weight);
    /// Turns a weighted sum back into unit rotations; a bone with no weight returns to rest.
    void Normalize();
    /// Moves the bones in `mask` from this pose towards `other` by `weight` in [0, 1].
    void BlendTowards(const Pose& other, float weight, BoneMask mask);

private:
    std::array<Quaternion, cHumanBoneCount> mRotations;
    Vector3 mHipsOffset;
};

} // namespace eng
