// Legacy playback writes only the bones its clip moves, so a crowd of walkers stays cheap.
#include "engine/anim/Animation.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

// Plays named clips on a humanoid rig, one at a time. Play marks one state as enabled, and Advance
// moves that state's time, samples its clip into a pose and copies the result to the rig's bones.
// The enabled flags in the state list are the only record of what is playing, so Stop, Play and
// the end of a one-shot clip all work by changing them. Enabling the component registers it with
// AnimatorSystem, and disabling or destroying it takes it out again.
Animation::Animation() {
    AddClip(HumanoidClips::PedestrianWalk(), cDefaultState);
}

void Animation::AddClip(const AnimationClip& clip, std::string_view name) {
    // Replacing a clip keeps the state's speed and enabled flag, so a playing state carries on
    // with the new clip from time 0.
    if (AnimationState* existing = GetState(name)) {
        existing->clip = &clip;
        existing->time = 0.0f;
        return;
    }
    AnimationState state;
    state.name = std::string(name);
    // Only the address is kept, so the clip must outlive this player.
    state.clip = &clip;
    // Growing the vector may move the states, which invalidates pointers obtained earlier from
    // GetState.
    mStates.push_back(state);
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& state : mStates) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (const AnimationState& state : mStates) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return !mStates.empty() && Play(mStates.front().name);
}

bool Animation::Play(std::string_view name) {
    // Checked before any flag changes, so an unknown name leaves the current state playing.
    if (GetState(name) == nullptr) {
        return false;
    }
    for (AnimationState& state : mStates) {
        state.enabled = state.name == name;
    }
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : mStates) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

bool Animation::IsPlaying() const {
    for (const AnimationState& state : mStates) {
        if (state.enabled) {
            return true;
        }
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state != nullptr && state->enabled;
}

void Animation::Advance(float deltaTime, bool poseBones) {
    AnimationState* playing = nullptr;
    for (AnimationState& state : mStates) {
        if (state.enabled) {
            playing = &state;
            break;
        }
    }
    if (playing == nullptr || playing->clip == nullptr) {
        return;
    }
    playing->time += deltaTime * playing->speed;
    const AnimationClip& clip = *playing->clip;
    // A one-shot clip stops exactly on its end: at length 0.6, a time of 0.55 plus a step of 0.1
    // is cut from 0.65 to 0.6. The last pose is still written below, because `playing` stays set
    // for this call. Looping time grows unwrapped; Sample wraps it.
    if (!clip.Loops() && playing->time >= clip.Length()) {
        playing->time = clip.Length();
        playing->enabled = false;
    }
    if (!poseBones) {
        return;
    }
    // An object without a rig (a car's marker animation) would search its hierarchy every frame: a
    // failed search is kept until a rig is made or a transform changes parent.
    if (!mRig && (HumanoidRig::Made() != mSearchedMade || Transform::ParentChanges() != mSearchedParents)) {
        HumanoidRig* rig = GetComponent<HumanoidRig>();
        mRig = rig != nullptr ? rig : GetComponentInChildren<HumanoidRig>(true);
        // Recorded even when the search fails, which is what prevents a repeat next frame.
        mSearchedMade = HumanoidRig::Made();
        mSearchedParents = Transform::ParentChanges();
    }
    HumanoidRig* rig = mRig.Get();
    if (rig == nullptr) {
        return;
    }
    clip.Sample(playing->NormalizedTime(), mPose);
    const BoneMask bones = clip.Bones();
    for (int i = 0; i < cHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        // Bones outside the clip's mask keep whatever rotation they already have.
        if ((bones & MaskOf(bone)) == 0) {
            continue;
        }
        if (Transform* t = rig->Bone(bone)) {
            t->SetLocalRotation(mPose.Rotation(bone));
        }
    }
    if ((bones & MaskOf(HumanBone::Hips)) != 0) {
        if (Transform* hips = rig->Bone(HumanBone::Hips)) {
            // The offset is relative to the rest position, so it is added afresh each time and
            // never accumulates.
            hips->SetLocalPosition(HumanoidRig::RestLocalPosition(HumanBone::Hips) + mPose.HipsOffset());
        }
    }
}

void Animation::OnEnable() {
    AnimatorSystem::Instance().Register(this);
    mRegistered = true;
    // Auto-play happens once; enabling again later resumes whichever state is still flagged.
    if (mPlayAutomatically && !mAutoPlayed) {
        mAutoPlayed = true;
        Play();
    }
}

void Animation::OnDisable() {
    AnimatorSystem::Instance().Unregister(this);
    mRegistered = false;
}

void Animation::OnDestroy() {
    // Skips a second Unregister when OnDisable has already run.
    if (mRegistered) {
        AnimatorSystem::Instance().Unregister(this);
        mRegistered = false;
    }
}

} // namespace eng
