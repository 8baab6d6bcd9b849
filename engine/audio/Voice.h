// One playing sound: a mixer source (or a silent play-head when there is no sound device) and its owner.
#pragma once

#include "engine/audio/AudioSourceSettings.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;
class AudioSource;

/// A slot of the voice pool. Without a mixer source it keeps play time itself, so that sounds still
/// start, pause and finish on time when the machine has no sound device.
class Voice {
public:
    /// Who the voice plays for; written by the audio system when the voice is taken.
    struct Use {
        /// The source it plays for, or nullptr for a sound placed in the world on its own.
        AudioSource* owner = nullptr;
        /// Multiplies the owner's volume.
        float volumeScale = 1.0f;
        /// Settings of an ownerless sound; copied from the owner on every update otherwise.
        AudioSourceSettings settings;
        /// World position of an ownerless sound; the owner's position otherwise.
        Vector3 position;
        /// Where it was at the previous update, for the Doppler shift.
        Vector3 previousPosition;
        bool hasPrevious = false;
        /// Pitch factor of the Doppler shift at the last update.
        float doppler = 1.0f;
        /// Gain at the listener from the last update, used to pick the quietest voice to steal.
        float audibility = 0.0f;
        /// Paused by its source (Pause), as opposed to the global pause.
        bool userPaused = false;
    };

    Voice() = default;

    /// Attaches a mixer source name, or 0 for silent play.
    void Bind(unsigned source);
    bool Busy() const { return mBusy; }
    /// Changes every time the voice is taken, so that stale handles to it can be told apart.
    uint32_t Generation() const { return mGeneration; }

    /// Takes the voice for `clip` from `offset` seconds; it stays silent until SetHeld(false).
    void Start(uint32_t generation, std::shared_ptr<AudioClip> clip, bool loop, float offset);
    /// Stops the sound and frees the voice; the clip is let go.
    void Stop();
    /// A held voice is paused (by its source or by the global pause); releasing it plays on.
    void SetHeld(bool held);
    void SetLoop(bool loop);
    /// Played to its end; never true for a loop.
    bool Finished() const;
    /// Play position in seconds from the clip's start.
    float Offset() const;
    void SetOffset(float seconds);
    /// Gain in [0, 1], playback rate, and the position in the mixer's listener space (only the direction
    /// is heard; the zero vector is heard evenly on every speaker).
    void Apply(float gain, float pitch, const Vector3& mixerPosition);
    /// Moves a silent voice's play-head on by real seconds at its pitch.
    void Advance(float seconds);

    Use use;

private:
    std::shared_ptr<AudioClip> mClip;
    unsigned mSource = 0;
    uint32_t mGeneration = 0;
    float mSilentTime = 0.0f;
    float mPitch = 1.0f;
    bool mBusy = false;
    bool mLoop = false;
    bool mHeld = true;
};

} // namespace eng
