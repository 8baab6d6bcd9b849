/*
 * Forwards the static pause and volume calls to the audio system, and joins or leaves its list of
 * listeners as the component is enabled or disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

void AudioListener::SetPause(bool paused) {
    AudioSystem::Instance().SetPaused(paused);
}

bool AudioListener::IsPaused() {
    return AudioSystem::Instance().Paused();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Instance().SetMasterVolume(volume);
}

float AudioListener::Volume() {
    return AudioSystem::Instance().MasterVolume();
}

void AudioListener::OnEnable() {
    AudioSystem::Instance().AddListener(this);
}

void AudioListener::OnDisable() {
    AudioSystem::Instance().RemoveListener(this);
}

AudioListener::~AudioListener() {
    // Harmless after OnDisable, as removing an unlisted listener changes nothing.
    AudioSystem::Instance().RemoveListener(this);
}

} // namespace eng
