// Shared set-up of the audio tests: a scene with a listener, test tones and output measurements.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// Which mixer a test runs against.
enum class AudioBackend {
    /// An offline mixer that advances only as the test renders, so timings are exact.
    Loopback,
    /// The default device, the null driver in CI: it mixes in real time on its own thread.
    Device,
    /// No device at all: voices keep time without sound.
    Silent,
};

/// A scene holding one listener at the origin looking along +Z.
class AudioFixture {
public:
    static constexpr int cRate = 48000;

    explicit AudioFixture(AudioBackend backend);
    ~AudioFixture();
    AudioFixture(const AudioFixture&) = delete;
    AudioFixture& operator=(const AudioFixture&) = delete;

    /// A source on a new object at `position`, 2D unless told otherwise, not yet playing.
    eng::AudioSource* MakeSource(const std::string& name, std::shared_ptr<eng::AudioClip> clip,
                                 const eng::Vector3& position = {});
    /// Runs frames of 1/60 s, each followed by an audio update and the mixing of that frame's sound, for
    /// `seconds`; returns the sound, stereo interleaved.
    std::vector<float> Render(float seconds);
    /// Frames and audio updates until `done` holds or `limitSeconds` of real time pass; whether it held.
    bool WaitFor(const std::function<bool()>& done, float limitSeconds);

    /// A sine tone at `frequency` hertz, `seconds` long.
    static std::shared_ptr<eng::AudioClip> Sine(float frequency, float seconds, int rate = cRate);
    /// Root-mean-square level of one channel (0 left, 1 right) of interleaved stereo.
    static float Rms(const std::vector<float>& stereo, int channel);
    /// Sign changes per second of one channel, twice the frequency of a pure tone.
    static float CrossingsPerSecond(const std::vector<float>& stereo, int channel);

    TestWorld& World() { return mWorld; }
    eng::GameObject& Listener() { return *mListener; }

private:
    TestWorld mWorld;
    eng::GameObject* mListener = nullptr;
};

} // namespace test
