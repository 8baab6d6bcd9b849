/*
 * Keeps a clip's float samples on the program's side and makes the mixer's 16-bit copy only when
 * Buffer() is asked for one. The buffer id doubles as state: 0 means nothing is uploaded, and
 * other values are reused until ReleaseBuffer(). AudioSystem is told of each upload and release,
 * so it can free the buffers before its context goes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : mName(std::move(name)), mSamples(std::move(samples)), mFrequency(std::max(frequency, 1)) {}

AudioClip::~AudioClip() {
    ReleaseBuffer();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

std::shared_ptr<AudioClip>
AudioClip::CreateOnDemand(std::string name, std::function<std::vector<float>()> make, int frequency) {
    std::shared_ptr<AudioClip> clip = Create(std::move(name), {}, frequency);
    clip->mMake = std::move(make);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreatePcm16(std::string name, const std::vector<int16_t>& samples,
                                                  int frequency) {
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    std::vector<float> floats(samples.size());
    std::transform(samples.begin(), samples.end(), floats.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return Create(std::move(name), std::move(floats), frequency);
}

unsigned AudioClip::Buffer() {
    AudioSystem& system = AudioSystem::Instance();
    // Samples() comes last because it may run the clip's maker; without a device this call leaves
    // the maker alone.
    if (mBuffer != 0 || !system.HasDevice() || Samples().empty()) {
        return mBuffer;
    }
    // 16-bit is the one sample format every mixer takes; it halves the memory too.
    std::vector<int16_t> pcm(mSamples.size());
    // Clamping first keeps loud samples from overflowing 16 bits: 1.5 becomes 1 and then 32767.
    std::transform(mSamples.begin(), mSamples.end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 mFrequency);
    if (alGetError() != AL_NO_ERROR) {
        // mBuffer is still 0 here, so a later call tries the upload again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    mBuffer = buffer;
    system.TrackBuffer(this);
    return mBuffer;
}

void AudioClip::ReleaseBuffer() {
    if (mBuffer == 0) {
        return;
    }
    AudioSystem& system = AudioSystem::Instance();
    if (system.HasDevice()) {
        alDeleteBuffers(1, &mBuffer);
    }
    system.UntrackBuffer(this);
    mBuffer = 0;
}

} // namespace eng
