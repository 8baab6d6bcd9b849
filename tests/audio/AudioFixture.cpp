/*
 * Puts the shared audio system into a known state for a test, steps a small scene together with
 * it, and measures the sound that results. The constructor restarts the system on the chosen
 * backend and then builds the scene with its listener; the destructor takes the scene down first.
 * Render moves scene and mixer by the same simulated time and collects samples, while WaitFor
 * polls against the wall clock for backends that run in real time. The measuring functions read
 * the interleaved buffer that Render returns.
 */
#include "tests/audio/AudioFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {
// The tests need no sound card: the null driver mixes in real time without one. A driver named in the
// environment wins. Set before main, so before the mixer library reads it.
[[maybe_unused]] const bool cNullDriverByDefault = setenv("ALSOFT_DRIVERS", "null", 0) == 0;
} // namespace

namespace test {

AudioFixture::AudioFixture(AudioBackend backend) {
    eng::AudioSystem& audio = eng::AudioSystem::Instance();
    // Pause and volume belong to the singleton, so a test that changed them would otherwise pass
    // them on to the next. Silent needs no branch below: the system just stays shut down.
    audio.Shutdown();
    audio.SetPaused(false);
    audio.SetMasterVolume(1.0f);
    if (backend == AudioBackend::Loopback) {
        EXPECT_TRUE(audio.InitialiseLoopback(cRate));
    } else if (backend == AudioBackend::Device) {
        EXPECT_TRUE(audio.Initialise());
    }
    mWorld.Build([](eng::Scene&) {});
    mListener = mWorld.GetScene().CreateGameObject("Listener");
    mListener->AddComponent<eng::AudioListener>();
}

AudioFixture::~AudioFixture() {
    // mWorld is destroyed only after this body, so the scene is unloaded by hand while the audio
    // system its sources use is still up.
    eng::SceneManager::UnloadActive();
    eng::AudioSystem& audio = eng::AudioSystem::Instance();
    audio.SetPaused(false);
    audio.Shutdown();
}

eng::AudioSource* AudioFixture::MakeSource(const std::string& name, std::shared_ptr<eng::AudioClip> clip,
                                           const eng::Vector3& position) {
    eng::GameObject* object = mWorld.GetScene().CreateGameObject(name);
    object->GetTransform().SetPosition(position);
    auto* source = object->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    return source;
}

std::vector<float> AudioFixture::Render(float seconds) {
    constexpr int framesPerUpdate = cRate / 60;
    const int total = static_cast<int>(std::lround(seconds * cRate));
    std::vector<float> out(static_cast<std::size_t>(total) * 2);
    for (int done = 0; done < total; done += framesPerUpdate) {
        // A full step is 48000 / 60 = 800 frames; a total of 1000 runs as 800 and then 200, the
        // short step lasting 200 / 48000 s so that scene and sound stay level.
        const int frames = std::min(framesPerUpdate, total - done);
        mWorld.Step(1, static_cast<float>(frames) / static_cast<float>(cRate));
        eng::AudioSystem::Instance().Update();
        eng::AudioSystem::Instance().Render(out.data() + static_cast<std::size_t>(done) * 2, frames);
    }
    return out;
}

bool AudioFixture::WaitFor(const std::function<bool()>& done, float limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        mWorld.Step();
        eng::AudioSystem::Instance().Update();
        // Asked only after a step and an update, so a limit of zero returns false without asking.
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::shared_ptr<eng::AudioClip> AudioFixture::Sine(float frequency, float seconds, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            0.5f * std::sin(6.2831853f * frequency * static_cast<float>(i) / static_cast<float>(rate));
    }
    return eng::AudioClip::Create("Sine", std::move(samples), rate);
}

float AudioFixture::Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0.0;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = stereo[i * 2 + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return frames > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(frames))) : 0.0f;
}

float AudioFixture::CrossingsPerSecond(const std::vector<float>& stereo, int channel) {
    const std::size_t frames = stereo.size() / 2;
    int crossings = 0;
    for (std::size_t i = 1; i < frames; ++i) {
        const float a = stereo[(i - 1) * 2 + static_cast<std::size_t>(channel)];
        const float b = stereo[i * 2 + static_cast<std::size_t>(channel)];
        // Zero counts as positive: silence has no crossings, and a wave that lands on zero between
        // two signs counts once.
        crossings += (a < 0.0f) != (b < 0.0f) ? 1 : 0;
    }
    return static_cast<float>(crossings) * static_cast<float>(cRate) / static_cast<float>(frames);
}

} // namespace test
