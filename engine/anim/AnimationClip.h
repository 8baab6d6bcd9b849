// A procedural animation clip: a function of normalised time giving bone rotations, with its root motion.
#pragma once

#include "engine/anim/Pose.h"

#include <string>

namespace eng {

/// An immutable clip; clips live for the whole process and are shared by every animator.
class AnimationClip {
public:
    /// Writes the pose at normalised time `phase` in [0, 1] into `out` (which starts at rest).
    using Sampler = void (*)(float phase, Pose& out);

    /// A clip of `length` seconds; `rootVelocity` is the root's motion in its own space in metres per second.
    AnimationClip(std::string name, float length, bool loop, Sampler sampler, BoneMask bones,
                  const Vector3& rootVelocity = Vector3::Zero());

    const std::string& Name() const { return mName; }
    /// Seconds for one play-through at speed 1.
    float Length() const { return mLength; }
    bool Loops() const { return mLoop; }
    /// The bones the clip moves; the others stay at rest.
    BoneMask Bones() const { return mBones; }
    const Vector3& RootVelocity() const { return mRootVelocity; }

    /// The pose at a normalised time: looping clips wrap it, the others hold their last frame past 1.
    void Sample(float normalizedTime, Pose& out) const;
    /// The phase in [0, 1] that a normalised time plays.
    float PhaseOf(float normalizedTime) const;

private:
    std::string mName;
    float mLength;
    bool mLoop;
    Sampler mSampler;
    BoneMask mBones;
    Vector3 mRootVelocity;
};

} // namespace eng
