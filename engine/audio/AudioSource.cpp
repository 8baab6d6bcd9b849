/*
 * Turns a component's settings and play calls into voices of the shared audio system. Only the
 * main clip's voice is remembered, by handle; one-shots are reached through their owner pointer.
 * Setters store a clamped value and then usually refresh this source's voices, so that playing
 * sounds follow without waiting for the next update. A start time set while nothing plays is kept
 * for the next successful pass through Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace eng {

AudioSource::AudioSource() {
    AudioSystem::Instance();
}

AudioSource::~AudioSource() {
    // Voices hold a plain pointer to their owner and read through it on each refresh, so they must
    // stop before the source is gone.
    AudioSystem::Instance().StopVoicesOf(*this);
}

void AudioSource::OnEnable() {
    if (mSettings.playOnAwake && mClip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == mClip) {
        return;
    }
    if (Voice* main = AudioSystem::Instance().FindVoice(mMain)) {
        main->Stop();
    }
    mClip = std::move(clip);
    mStartTime = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    mSettings.volume = std::clamp(volume, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    mSettings.pitch = std::clamp(pitch, 0.0f, 3.0f);
    Refresh();
}

void AudioSource::SetLoop(bool loop) {
    mSettings.loop = loop;
    if (Voice* main = AudioSystem::Instance().FindVoice(mMain)) {
        // A refresh hands the voice its gain, pitch, position and hold but not its looping, so the
        // voice is told directly.
        main->SetLoop(loop);
    }
}

void AudioSource::SetMute(bool mute) {
    mSettings.mute = mute;
    Refresh();
}

void AudioSource::SetSpatialBlend(float blend) {
    mSettings.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMinDistance(float metres) {
    mSettings.minDistance = std::max(metres, 0.0f);
    // Keeps minimum <= maximum: a minimum of 600 against a maximum of 500 raises the maximum to
    // 600.
    mSettings.maxDistance = std::max(mSettings.maxDistance, mSettings.minDistance);
    Refresh();
}

void AudioSource::SetMaxDistance(float metres) {
    mSettings.maxDistance = std::max(metres, 0.0f);
    mSettings.minDistance = std::min(mSettings.minDistance, mSettings.maxDistance);
    Refresh();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    mSettings.rolloffMode = mode;
    Refresh();
}

void AudioSource::SetDopplerLevel(float level) {
    // No refresh here, because the shift is only measured in the system's timed update, which
    // reads the new level then.
    mSettings.dopplerLevel = std::clamp(level, 0.0f, 5.0f);
}

void AudioSource::SetPriority(int priority) {
    mSettings.priority = std::clamp(priority, 0, 256);
    Refresh();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    mSettings.ignoreListenerPause = ignore;
    Refresh();
}

void AudioSource::Play() {
    AudioSystem& system = AudioSystem::Instance();
    if (Voice* main = system.FindVoice(mMain)) {
        main->Stop();
    }
    // The old handle is dropped even if nothing can start, so later calls don't act on the voice
    // just stopped.
    mMain = {};
    if (mClip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    mMain = system.StartVoice(this, mClip, mSettings.loop, mStartTime, 1.0f, mSettings,
                              GetTransform().Position());
    // A start time serves one Play only; the next one begins at 0 unless it is set again.
    mStartTime = 0.0f;
}

void AudioSource::Stop() {
    AudioSystem::Instance().StopVoicesOf(*this);
    mMain = {};
    mStartTime = 0.0f;
}

void AudioSource::Pause() {
    AudioSystem& system = AudioSystem::Instance();
    // The flag alone does not silence anything; the refresh that follows turns it into a hold on
    // the voice.
    system.ForEachVoiceOf(*this, [](Voice& voice) { voice.use.userPaused = true; });
    system.RefreshVoicesOf(*this);
}

void AudioSource::UnPause() {
    AudioSystem& system = AudioSystem::Instance();
    system.ForEachVoiceOf(*this, [](Voice& voice) { voice.use.userPaused = false; });
    system.RefreshVoicesOf(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // The handle is not kept, so SetClip, SetLoop and the playback time leave one-shots alone,
    // while Stop and Pause still find them by owner.
    AudioSystem::Instance().StartVoice(this, std::move(clip), false, 0.0f, std::max(volumeScale, 0.0f),
                                       mSettings, GetTransform().Position());
}

bool AudioSource::IsPlaying() const {
    bool playing = false;
    AudioSystem::Instance().ForEachVoiceOf(*this, [&playing](Voice& voice) {
        // A voice that has run out stays busy until the system next clears it, so being busy is
        // not enough.
        playing = playing || (!voice.use.userPaused && !voice.Finished());
    });
    return playing;
}

float AudioSource::PlaybackTime() const {
    if (const Voice* main = AudioSystem::Instance().FindVoice(mMain)) {
        return main->Offset();
    }
    return mStartTime;
}

void AudioSource::SetPlaybackTime(float seconds) {
    // Without a clip the length is 0, and any requested time becomes 0.
    const float length = mClip != nullptr ? mClip->Length() : 0.0f;
    const float clamped = std::clamp(seconds, 0.0f, length);
    if (Voice* main = AudioSystem::Instance().FindVoice(mMain)) {
        main->SetOffset(clamped);
    } else {
        mStartTime = clamped;
    }
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    AudioSourceSettings settings;
    settings.spatialBlend = 1.0f;
    // With no owner to read from, the voice keeps these settings and this position until it ends.
    AudioSystem::Instance().StartVoice(nullptr, std::move(clip), false, 0.0f, std::max(volume, 0.0f),
                                       settings, position);
}

void AudioSource::Refresh() {
    AudioSystem::Instance().RefreshVoicesOf(*this);
}

} // namespace eng
