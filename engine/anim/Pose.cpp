// Weighted sums of poses by normalised quaternion interpolation, which is exact enough for nearby rotations.
#include "engine/anim/Pose.h"

namespace eng {

void Pose::SetRest() {
    mRotations.fill(Quaternion::Identity());
    mHipsOffset = Vector3::Zero();
}

void Pose::ClearForSum() {
    mRotations.fill(Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    mHipsOffset = Vector3::Zero();
}

void Pose::Add(const Pose& other, float weight) {
    for (size_t i = 0; i < mRotations.size(); ++i) {
        Quaternion& sum = mRotations[i];
        const Quaternion& q = other.mRotations[i];
        // Compare with the rest rotation when the sum is still empty so that every pose lands on one side.
        const float side =
            sum.w == 0.0f && sum.x == 0.0f && sum.y == 0.0f && sum.z == 0.0f ? q.w : Quaternion::Dot(sum, q);
        const float w = side < 0.0f ? -weight : weight;
        sum.x += q.x * w;
        sum.y += q.y * w;
        sum.z += q.z * w;
        sum.w += q.w * w;
    }
    mHipsOffset += other.mHipsOffset * weight;
}

void Pose::Normalize() {
    for (Quaternion& q : mRotations) {
        const float lengthSq = Quaternion::Dot(q, q);
        q = lengthSq > 1e-12f ? q.Normalized() : Quaternion::Identity();
    }
}

void Pose::BlendTowards(const Pose& other, float weight, BoneMask mask) {
    if (weight <= 0.0f) {
        return;
    }
    for (int i = 0; i < cHumanBoneCount; ++i) {
        if ((mask & MaskOf(static_cast<HumanBone>(i))) != 0) {
            const auto index = static_cast<size_t>(i);
            mRotations[index] = Quaternion::Slerp(mRotations[index], other.mRotations[index], weight);
        }
    }
    if ((mask & MaskOf(HumanBone::Hips)) != 0) {
        mHipsOffset = Vector3::Lerp(mHipsOffset, other.mHipsOffset, weight);
    }
}

} // namespace eng
