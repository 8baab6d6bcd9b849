// A mono sound held as samples in memory and handed to the mixer as one buffer when first played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Mono PCM at a fixed sample rate. Immutable once made; shared between every source that plays it.
/// The mixer's copy is made lazily on the first play and released when the clip dies or audio shuts down.
/// A clip can also be given a maker of its samples instead, run the first time anything asks for them.
class AudioClip {
public:
    /// Samples are floats, nominally in [-1, 1]; `frequency` is the sample rate in hertz.
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// A clip from float samples.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int frequency);
    /// A clip whose samples `make` makes when they are first needed (played, measured or read), so that
    /// sounds an object may play cost nothing until it does.
    static std::shared_ptr<AudioClip> CreateOnDemand(std::string name,
                                                     std::function<std::vector<float>()> make, int frequency);
    /// A clip from signed 16-bit samples (full scale maps to [-1, 1)).
    static std::shared_ptr<AudioClip> CreatePcm16(std::string name, const std::vector<int16_t>& samples,
                                                  int frequency);

    const std::string& Name() const { return mName; }
    /// Sample rate in hertz.
    int Frequency() const { return mFrequency; }
    /// Always 1: every clip is mono so that it can be placed in 3D.
    int Channels() const { return 1; }
    std::size_t SampleCount() const { return Samples().size(); }
    /// Duration in seconds at pitch 1.
    float Length() const { return static_cast<float>(Samples().size()) / static_cast<float>(mFrequency); }
    const std::vector<float>& Samples() const {
        if (mMake) {
            mSamples = mMake();
            mMake = nullptr;
        }
        return mSamples;
    }

    /// The mixer buffer of this clip in the current audio context, uploaded on first use; 0 without one.
    unsigned Buffer();
    /// Frees the mixer buffer; the next Buffer() uploads again. No source may be playing the clip.
    void ReleaseBuffer();

private:
    std::string mName;
    mutable std::vector<float> mSamples;
    /// Set until the samples of an on-demand clip are made.
    mutable std::function<std::vector<float>()> mMake;
    int mFrequency;
    unsigned mBuffer = 0;
};

} // namespace eng
