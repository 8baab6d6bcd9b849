// A component that plays clips from its object's position: one main clip and any number of one-shots.
#pragma once

#include "engine/audio/AudioSourceSettings.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <memory>

namespace eng {

class AudioClip;

/// Plays its clip (Play, Stop, Pause, UnPause) and overlapping one-shots (PlayOneShot) through voices of
/// the audio system's pool. Disabling or destroying the component stops all of its sounds; enabling it
/// plays the clip when playOnAwake is set. Settings take effect at once on sounds already playing.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    /// Replaces the main clip; a different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return mSettings.volume; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return mSettings.pitch; }
    /// Clamped to [0, 3]; also the speed of play, so a clip at pitch 2 ends in half its length.
    void SetPitch(float pitch);
    bool Loop() const { return mSettings.loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return mSettings.playOnAwake; }
    /// Plays the clip whenever the component becomes enabled and active.
    void SetPlayOnAwake(bool play) { mSettings.playOnAwake = play; }
    bool Mute() const { return mSettings.mute; }
    /// Silences the source without stopping it.
    void SetMute(bool mute);
    float SpatialBlend() const { return mSettings.spatialBlend; }
    /// 0 = 2D (even on every speaker, no fading), 1 = 3D (placed and faded with distance); clamped.
    void SetSpatialBlend(float blend);
    float MinDistance() const { return mSettings.minDistance; }
    /// Metres of full volume; the maximum is raised to match if it was below.
    void SetMinDistance(float metres);
    float MaxDistance() const { return mSettings.maxDistance; }
    /// Metres where fading ends; the minimum is lowered to match if it was above.
    void SetMaxDistance(float metres);
    AudioRolloffMode RolloffMode() const { return mSettings.rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode);
    float DopplerLevel() const { return mSettings.dopplerLevel; }
    /// Clamped to [0, 5]; 0 (the default) turns the Doppler shift off.
    void SetDopplerLevel(float level);
    int Priority() const { return mSettings.priority; }
    /// Clamped to [0, 256]; lower numbers keep their voice when the pool is full.
    void SetPriority(int priority);
    bool IgnoreListenerPause() const { return mSettings.ignoreListenerPause; }
    /// Keeps the source playing through the global pause.
    void SetIgnoreListenerPause(bool ignore);
    bool IsMusic() const { return mSettings.music; }
    /// Music follows the music volume rather than the effects volume.
    void SetMusic(bool music) { mSettings.music = music; }
    /// Every setting at once.
    const AudioSourceSettings& Settings() const { return mSettings; }

    /// Plays the clip from the start (or from SetPlaybackTime), replacing the clip playing; one-shots go on.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Holds the clip and the one-shots where they are; IsPlaying reads false until UnPause.
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever else this source plays, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// The clip or a one-shot is sounding (or only held by the global pause); false once all have ended.
    bool IsPlaying() const;
    /// Seconds into the clip playing, or where the next Play starts.
    float PlaybackTime() const;
    void SetPlaybackTime(float seconds);

    /// Plays `clip` once at a world position, fully 3D with the default roll-off, owned by no object.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                float volume = 1.0f);

    /// Makes sure the audio system exists for as long as any source does.
    AudioSource();
    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::shared_ptr<AudioClip> mClip;
    AudioSourceSettings mSettings;
    VoiceHandle mMain;
    float mStartTime = 0.0f;
};

} // namespace eng
