/*
 * Plays one clip at a time through an OpenAL source, or counts play time itself when the bound
 * source is 0. Start leaves the voice held, SetHeld(false) sets it going, and Stop returns it to
 * the free state that Finished reports as true. Apply stores the pitch that Advance uses to move
 * the silent play-head, so both paths share the same offset and hold state.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The mixer's resampler takes rates in this range; 0 would stall the source for good.
constexpr float cMinPitch = 0.01f;
constexpr float cMaxPitch = 8.0f;
} // namespace

void Voice::Bind(unsigned source) {
    Stop();
    mSource = source;
    if (mSource != 0) {
        // Distances and directions are worked out by the audio system; the mixer only pans and mixes.
        alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
        // No rolloff: distance must not lower the gain a second time after Apply has set it.
        alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void Voice::Start(uint32_t generation, std::shared_ptr<AudioClip> clip, bool loop, float offset) {
    // Resets a voice still in use, as OpenAL refuses a new buffer on a playing or paused source.
    // The clip must not be null: SetOffset reads its length.
    Stop();
    mGeneration = generation;
    mClip = std::move(clip);
    mBusy = true;
    mLoop = loop;
    mHeld = true;
    mSilentTime = 0.0f;
    use = Use{};
    if (mSource != 0) {
        alSourcei(mSource, AL_BUFFER, static_cast<ALint>(mClip->Buffer()));
        alSourcei(mSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    SetOffset(offset);
}

void Voice::Stop() {
    if (!mBusy) {
        return;
    }
    if (mSource != 0) {
        alSourceStop(mSource);
        // Rewinding returns the source to AL_INITIAL, a state SetHeld(false) plays from; left in
        // AL_STOPPED, the next sound would never start.
        alSourceRewind(mSource);
        // Detached before the clip is let go, since OpenAL will not delete a buffer that a source
        // still uses.
        alSourcei(mSource, AL_BUFFER, 0);
    }
    mBusy = false;
    mHeld = true;
    mClip.reset();
    use = Use{};
}

void Voice::SetHeld(bool held) {
    if (!mBusy || held == mHeld) {
        return;
    }
    mHeld = held;
    if (mSource == 0) {
        return;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    // A source that has already stopped matches neither branch, so releasing it does not replay
    // the sound.
    if (held && state == AL_PLAYING) {
        alSourcePause(mSource);
    } else if (!held && (state == AL_PAUSED || state == AL_INITIAL)) {
        alSourcePlay(mSource);
    }
}

void Voice::SetLoop(bool loop) {
    mLoop = loop;
    if (mBusy && mSource != 0) {
        alSourcei(mSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

bool Voice::Finished() const {
    if (!mBusy) {
        return true;
    }
    if (mSource == 0) {
        return !mLoop && mSilentTime >= mClip->Length();
    }
    if (mHeld) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

float Voice::Offset() const {
    if (!mBusy) {
        return 0.0f;
    }
    if (mSource == 0) {
        const float length = mClip->Length();
        if (length <= 0.0f) {
            return 0.0f;
        }
        // With 5 s played of a 2 s clip, a loop is at 1 s and a one-shot stays at 2 s.
        return mLoop ? std::fmod(mSilentTime, length) : std::min(mSilentTime, length);
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Voice::SetOffset(float seconds) {
    if (!mBusy) {
        return;
    }
    const float clamped = std::clamp(seconds, 0.0f, mClip->Length());
    mSilentTime = clamped;
    if (mSource != 0) {
        alSourcef(mSource, AL_SEC_OFFSET, clamped);
    }
}

void Voice::Apply(float gain, float pitch, const Vector3& mixerPosition) {
    // Stored before the early return because silent voices need it too: 0.5 s at pitch 2 advances
    // them by 1 s.
    mPitch = std::clamp(pitch, cMinPitch, cMaxPitch);
    if (!mBusy || mSource == 0) {
        return;
    }
    alSourcef(mSource, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alSourcef(mSource, AL_PITCH, mPitch);
    alSource3f(mSource, AL_POSITION, mixerPosition.x, mixerPosition.y, mixerPosition.z);
}

void Voice::Advance(float seconds) {
    if (mBusy && mSource == 0 && !mHeld) {
        mSilentTime += seconds * mPitch;
    }
}

} // namespace eng
