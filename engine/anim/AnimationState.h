// One named clip slot of a legacy Animation player with its own speed and play position.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <string>

namespace eng {

/// A clip in a legacy player; game code sets `speed` and may read or move `time`.
struct AnimationState {
    std::string name;
    const AnimationClip* clip = nullptr;
    /// Playback rate; 0 holds the pose, negative plays backwards.
    float speed = 1.0f;
    /// Seconds played since the state started.
    float time = 0.0f;
    /// Whether the state is playing.
    bool enabled = false;

    /// Seconds of one play-through.
    float Length() const { return clip != nullptr ? clip->Length() : 0.0f; }
    /// Play-throughs since the state started.
    float NormalizedTime() const { return Length() > 0.0f ? time / Length() : 0.0f; }
};

} // namespace eng
