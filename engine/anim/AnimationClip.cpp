// Clip sampling: wrapping or clamping normalised time before the pose function sees it.
#include "engine/anim/AnimationClip.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace eng {

AnimationClip::AnimationClip(std::string name, float length, bool loop, Sampler sampler, BoneMask bones,
                             const Vector3& rootVelocity)
    : mName(std::move(name)), mLength(length), mLoop(loop), mSampler(sampler), mBones(bones),
      mRootVelocity(rootVelocity) {}

float AnimationClip::PhaseOf(float normalizedTime) const {
    if (mLoop) {
        return normalizedTime - std::floor(normalizedTime);
    }
    return Mathf::Clamp01(normalizedTime);
}

void AnimationClip::Sample(float normalizedTime, Pose& out) const {
    out.SetRest();
    mSampler(PhaseOf(normalizedTime), out);
}

} // namespace eng
