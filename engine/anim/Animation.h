// The legacy clip player: a few named clips played one at a time on a rig, without state machines or IK.
#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class HumanoidRig;

/// Plays one clip at a time on the HumanoidRig of its object or a child; cheap enough for crowds. It starts
/// with one looping walk state named "Animation" that plays automatically.
class Animation : public Component {
public:
    /// The name of the walk state every player starts with.
    static constexpr const char* cDefaultState = "Animation";

    /// Starts with the pedestrian walk cycle as its state "Animation".
    Animation();

    /// Adds a state playing `clip`; a state of that name is replaced.
    void AddClip(const AnimationClip& clip, std::string_view name);
    /// The state of that name, or nullptr.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    /// Plays the default state from where it was; false when there is none.
    bool Play();
    /// Plays the named state from where it was, stopping the others; false when there is none.
    bool Play(std::string_view name);
    /// Stops every state and rewinds it.
    void Stop();
    /// Whether any state plays.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Whether enabling the component starts the default state (true unless changed).
    bool PlayAutomatically() const { return mPlayAutomatically; }
    void SetPlayAutomatically(bool play) { mPlayAutomatically = play; }

    /// Advances the playing state by `deltaTime` times its speed; with `poseBones` it also poses the rig.
    void Advance(float deltaTime, bool poseBones);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<AnimationState> mStates;
    Ref<HumanoidRig> mRig;
    /// The rig count and parent changes when the rig was last searched for.
    uint64_t mSearchedMade = ~uint64_t{0};
    uint64_t mSearchedParents = ~uint64_t{0};
    Pose mPose;
    bool mPlayAutomatically = true;
    bool mAutoPlayed = false;
    bool mRegistered = false;
};

} // namespace eng
