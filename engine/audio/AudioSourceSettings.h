// The knobs of an audio source: loudness, rate, looping, 3D blend and roll-off, priority, pause rules.
#pragma once

namespace eng {

/// How a 3D sound fades between its minimum and maximum distance.
enum class AudioRolloffMode {
    /// Full volume up to the minimum distance, then inversely with distance, level beyond the maximum.
    Logarithmic,
    /// Full volume up to the minimum distance, falling in a straight line to silence at the maximum.
    Linear,
};

/// Plain settings shared by a source and the voices that play for it.
struct AudioSourceSettings {
    /// Loudness in [0, 1].
    float volume = 1.0f;
    /// Playback rate in [0, 3]; 2 plays an octave up and twice as fast.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    /// 0 plays the same on every speaker at full volume; 1 is placed in the world and fades with distance.
    float spatialBlend = 0.0f;
    /// Metres within which a 3D sound is at full volume.
    float minDistance = 1.0f;
    /// Metres beyond which it fades no further (logarithmic) or is silent (linear).
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// How strongly relative motion shifts the pitch, in [0, 5]; 0 leaves it alone.
    float dopplerLevel = 0.0f;
    /// 0 is the most important, 256 the least; a busy pool steals from the least important first.
    int priority = 128;
    /// Keeps playing through the global pause (menu sounds).
    bool ignoreListenerPause = false;
    /// Music follows the music volume; everything else follows the effects volume.
    bool music = false;

    /// Gain for a listener `distance` metres away: volume and mute, with the roll-off weighed by the blend.
    float GainAt(float distance) const;
    /// The roll-off alone, in [0, 1], for a fully 3D sound.
    float Rolloff(float distance) const;
};

} // namespace eng
