/*
 * Owns the mixer's device, context and sources, and drives the pool of voices that play clips
 * through them. StartVoice claims a voice and fills in its use; from then on Update advances it by
 * real time once a frame, stops it when finished, and otherwise passes it to Refresh. Refresh
 * turns settings, positions and volumes into the gain, pitch and direction the voice applies.
 * Changes between frames go through the same Refresh with zero seconds, which leaves the Doppler
 * measurement alone. Without a device the pool still runs, with voices that have no mixer source.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
/// Speed of sound in metres per second, for the Doppler shift.
constexpr float cSpeedOfSound = 343.0f;
/// Longest real time one update accounts for; a stall must not fast-forward silent voices far.
constexpr float cMaxUpdateSeconds = 0.25f;
/// Closer than this a 3D sound has no direction and is heard evenly.
constexpr float cNoDirectionDistance = 1e-4f;

void SayOnce(bool& said, const char* message) {
    if (!said) {
        std::fprintf(stderr, "%s\n", message);
        said = true;
    }
}
} // namespace

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: clips held by statics release their buffers through it at exit.
    static AudioSystem* instance = new AudioSystem();
    return *instance;
}

AudioSystem::AudioSystem() {
    // No sources are passed, so voices can be claimed and timed before a device is opened, or
    // without one.
    mPool.Reset(cVoiceCount);
    Registry& registry = Registry::Instance();
    registry.Computed(
        "Audio.paused", [this] { return Value::Bool(mPaused); },
        [this](const Value& v) {
            // A value that is not a number is refused with false; otherwise 0 resumes and any
            // other number pauses.
            const auto paused = v.AsNumber();
            if (!paused) {
                return false;
            }
            SetPaused(*paused != 0.0);
            return true;
        });
    registry.Computed("Audio.musicVolume", [this] { return Value::Float(mMusicVolume); });
    registry.Computed("Audio.effectsVolume", [this] { return Value::Float(mEffectsVolume); });
    registry.Computed(
        "Audio.volume", [this] { return Value::Float(mMasterVolume); },
        [this](const Value& v) {
            const auto volume = v.AsNumber();
            if (!volume) {
                return false;
            }
            SetMasterVolume(static_cast<float>(*volume));
            return true;
        });
    registry.Computed("Audio.voices", [this] { return Value::Int(BusyVoiceCount()); });
    // "Object.playing", "Object.pitch" and "Object.volume" read the object's first audio source.
    registry.ObjectProperty("playing", [](GameObject& go) -> std::optional<Value> {
        const AudioSource* source = go.GetComponent<AudioSource>();
        return source != nullptr ? std::optional<Value>(Value::Bool(source->IsPlaying())) : std::nullopt;
    });
    // Registers one readable and writable float property from a getter and setter pair. The inner
    // lambdas copy the member pointers because they outlive this constructor. An object without a
    // source reads as no value and refuses writes.
    const auto sourceNumber = [&registry](const std::string& property, float (AudioSource::*get)() const,
                                          void (AudioSource::*set)(float)) {
        registry.ObjectProperty(
            property,
            [get](GameObject& go) -> std::optional<Value> {
                const AudioSource* source = go.GetComponent<AudioSource>();
                return source != nullptr ? std::optional<Value>(Value::Float((source->*get)()))
                                         : std::nullopt;
            },
            [set](GameObject& go, const Value& v) {
                AudioSource* source = go.GetComponent<AudioSource>();
                const auto number = v.AsNumber();
                if (source == nullptr || !number) {
                    return false;
                }
                (source->*set)(static_cast<float>(*number));
                return true;
            });
    };
    sourceNumber("pitch", &AudioSource::Pitch, &AudioSource::SetPitch);
    sourceNumber("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    registry.Computed("Audio.device", [this] { return Value::Bool(HasDevice()); });
}

// An open real device is kept as it is, while a loopback context is closed and replaced.
bool AudioSystem::Initialise() {
    if (mContext != nullptr && !mLoopback) {
        return true;
    }
    CloseDevice();
    // Both messages below share this flag, so repeated failures of either kind print one line in
    // total.
    static bool said = false;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        SayOnce(said, "audio: no sound device; the game runs silent");
        return false;
    }
    if (!OpenContext(device, nullptr)) {
        SayOnce(said, "audio: the sound device would not start; the game runs silent");
        return false;
    }
    return true;
}

// Whatever was open is closed first, so a failure here leaves the system without a device.
bool AudioSystem::InitialiseLoopback(int frequency) {
    CloseDevice();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    // Stored untyped and cast back to its function type in Render.
    mRenderSamples = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (open == nullptr || mRenderSamples == nullptr) {
        return false;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        return false;
    }
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              frequency,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              0};
    // OpenContext closes the device itself when it fails, so mLoopback ends up true only with a
    // live context.
    mLoopback = OpenContext(device, attributes);
    return mLoopback;
}

// Takes over the device: on success it is kept in mDevice, on failure it is closed here and the
// caller must not use it again.
bool AudioSystem::OpenContext(ALCdevice* device, const int* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return false;
    }
    mDevice = device;
    mContext = context;
    // Distance fading is ours (it has to blend between 2D and 3D); the mixer only pans.
    alDistanceModel(AL_NONE);
    // A new context starts at full gain, so a volume set earlier has to be applied again.
    alListenerf(AL_GAIN, mMasterVolume);
    mSources.clear();
    for (int i = 0; i < cVoiceCount; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A mixer may offer fewer sources than cVoiceCount. The first error ends the loop and the
        // pool is sized to what was obtained: 20 sources give 20 voices.
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        mSources.push_back(source);
    }
    mPool.Reset(static_cast<int>(mSources.size()), mSources);
    return true;
}

// The order matters: voices let go of their sources, the sources are deleted, then the clip
// buffers, since a buffer still attached to a source cannot be deleted. The context goes last
// because the earlier calls need it current.
void AudioSystem::CloseDevice() {
    if (mContext == nullptr) {
        return;
    }
    mPool.Reset(cVoiceCount);
    if (!mSources.empty()) {
        alDeleteSources(static_cast<ALsizei>(mSources.size()), mSources.data());
        mSources.clear();
    }
    // ReleaseBuffer calls back into UntrackBuffer, so the loop walks a copy instead of the tracked
    // collection itself.
    const std::vector<AudioClip*> clips(mBufferedClips.begin(), mBufferedClips.end());
    for (AudioClip* clip : clips) {
        clip->ReleaseBuffer();
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
    mContext = nullptr;
    mDevice = nullptr;
    mLoopback = false;
    mRenderSamples = nullptr;
}

void AudioSystem::Shutdown() {
    CloseDevice();
    // CloseDevice returns early when no context is open; this reset clears the voices in that case
    // too.
    mPool.Reset(cVoiceCount);
}

// The loopback format is stereo float, so `out` needs room for two floats per frame: 256 frames
// fill 512 floats.
void AudioSystem::Render(float* out, int frames) {
    if (!mLoopback || frames <= 0) {
        return;
    }
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(mRenderSamples)(mDevice, out, frames);
}

AudioSystem::ListenerPose AudioSystem::CurrentListener() const {
    ListenerPose pose;
    if (const AudioListener* listener = Listener()) {
        const Transform& transform = listener->GetTransform();
        pose.position = transform.Position();
        pose.rotation = transform.Rotation();
    }
    return pose;
}

void AudioSystem::Update() {
    // The frame's real time as the frame clock measured it: game time may stop, sound goes on.
    const float seconds = std::clamp(Time::UnscaledDeltaTime(), 0.0f, cMaxUpdateSeconds);

    ListenerPose listener = CurrentListener();
    // Velocity needs an earlier position and a non-zero time; moving 2 m in 0.1 s gives 20 m/s.
    if (mHasPreviousListener && seconds > 0.0f) {
        listener.velocity = (listener.position - mPreviousListenerPosition) / seconds;
    }
    for (Voice& voice : mPool.Voices()) {
        if (!voice.Busy()) {
            continue;
        }
        // Time is advanced before the check, so a voice that ends within this frame is freed now
        // rather than refreshed once more.
        voice.Advance(seconds);
        if (voice.Finished()) {
            voice.Stop();
            continue;
        }
        Refresh(voice, listener, seconds);
    }
    mPreviousListenerPosition = listener.position;
    mHasPreviousListener = true;
}

// Pass the elapsed time from Update, or 0 for a refresh between updates. A voice with an owner
// copies its settings and position afresh; one without keeps what StartVoice gave it.
void AudioSystem::Refresh(Voice& voice, const ListenerPose& listener, float seconds) {
    Voice::Use& use = voice.use;
    if (use.owner != nullptr) {
        use.settings = use.owner->Settings();
        use.position = use.owner->GetTransform().Position();
    }
    const AudioSourceSettings& settings = use.settings;
    const Vector3 toSource = use.position - listener.position;
    const float distance = toSource.Magnitude();
    const float blend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
    // The master volume is left out because the mixer applies it as listener gain. With GainAt
    // 0.5, scale 0.8 and effects volume 0.5 the result is 0.2.
    const float gain =
        settings.GainAt(distance) * use.volumeScale * (settings.music ? mMusicVolume : mEffectsVolume);

    Vector3 mixerPosition;
    if (distance > cNoDirectionDistance && blend > 0.0f) {
        // Our space is left-handed with +Z ahead; the mixer's is right-handed with -Z ahead.
        const Vector3 local = Quaternion::Inverse(listener.rotation) * (toSource / distance);
        // The listener's rotation is already undone, and the vector's length is the blend: a
        // source straight ahead at blend 0.5 becomes (0, 0, -0.5).
        mixerPosition = Vector3(local.x, local.y, -local.z) * blend;
    }
    // The shift is measured between updates only; a refresh in between keeps the last one.
    if (seconds > 0.0f) {
        use.doppler = 1.0f;
        if (settings.dopplerLevel > 0.0f && use.hasPrevious && distance > cNoDirectionDistance) {
            const Vector3 towardsListener = -toSource / distance;
            const Vector3 sourceVelocity = (use.position - use.previousPosition) / seconds;
            const float level = settings.dopplerLevel * blend;
            // Each speed is measured along the line from source to listener. A source approaching
            // a still listener at 34.3 m/s with level 1 gives 343 / 308.7, about 1.11 times the
            // pitch. The floor of a tenth of the speed of sound keeps both terms positive at
            // extreme speeds.
            const float heard = cSpeedOfSound - level * Vector3::Dot(listener.velocity, towardsListener);
            const float sent = cSpeedOfSound - level * Vector3::Dot(sourceVelocity, towardsListener);
            const float floor = 0.1f * cSpeedOfSound;
            use.doppler = std::max(heard, floor) / std::max(sent, floor);
        }
        use.previousPosition = use.position;
        use.hasPrevious = true;
    } else if (!use.hasPrevious) {
        // Records where the voice began, so the next update can measure movement from there.
        use.previousPosition = use.position;
        use.hasPrevious = true;
    }
    const float pitch = settings.pitch * use.doppler;
    use.audibility = gain;
    voice.Apply(gain, pitch, mixerPosition);
    // Either pause is enough to hold the voice; ignoreListenerPause exempts it from the global one
    // only.
    voice.SetHeld(use.userPaused || (mPaused && !settings.ignoreListenerPause));
}

// Returns an empty handle when there is nothing to play or the pool grants no voice. With an
// owner, its own settings and position replace the arguments, which count only for ownerless
// sounds. SampleCount() makes the samples of an on-demand clip here.
VoiceHandle AudioSystem::StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, bool loop,
                                    float offset, float volumeScale, const AudioSourceSettings& settings,
                                    const Vector3& position) {
    if (clip == nullptr || clip->SampleCount() == 0) {
        return {};
    }
    // Voices that ended since the last update are freed first, so they do not take up room when
    // the pool is asked for one.
    for (Voice& voice : mPool.Voices()) {
        if (voice.Busy() && voice.Finished()) {
            voice.Stop();
        }
    }
    const AudioSourceSettings& used = owner != nullptr ? owner->Settings() : settings;
    const Vector3 at = owner != nullptr ? owner->GetTransform().Position() : position;
    const ListenerPose listener = CurrentListener();
    const float audibility = used.GainAt((at - listener.position).Magnitude()) * volumeScale;
    Voice* voice = mPool.Acquire(used.priority, audibility);
    if (voice == nullptr) {
        return {};
    }
    const VoiceHandle handle = mPool.Take(*voice, std::move(clip), loop, offset);
    voice->use.owner = owner;
    voice->use.volumeScale = volumeScale;
    voice->use.settings = used;
    voice->use.position = at;
    // Sets gain, pitch, direction and any pause now instead of leaving them until the next update.
    Refresh(*voice, listener, 0.0f);
    return handle;
}

void AudioSystem::ForEachVoiceOf(const AudioSource& owner, const std::function<void(Voice&)>& visit) {
    for (Voice& voice : mPool.Voices()) {
        if (voice.Busy() && voice.use.owner == &owner) {
            visit(voice);
        }
    }
}

void AudioSystem::StopVoicesOf(const AudioSource& owner) {
    // Matching is by owner alone, so the main clip and the one-shots stop alike.
    ForEachVoiceOf(owner, [](Voice& voice) { voice.Stop(); });
}

void AudioSystem::RefreshVoicesOf(const AudioSource& owner) {
    const ListenerPose listener = CurrentListener();
    ForEachVoiceOf(owner, [&](Voice& voice) { Refresh(voice, listener, 0.0f); });
}

// Held states are worked out in Refresh, so every busy voice is refreshed for the change to take
// hold at once.
void AudioSystem::SetPaused(bool paused) {
    mPaused = paused;
    const ListenerPose listener = CurrentListener();
    for (Voice& voice : mPool.Voices()) {
        if (voice.Busy()) {
            Refresh(voice, listener, 0.0f);
        }
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    // Kept even without a device; OpenContext applies it when one opens.
    mMasterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (HasDevice()) {
        alListenerf(AL_GAIN, mMasterVolume);
    }
}

void AudioSystem::SetMusicVolume(float volume) {
    // Enters the gain in Refresh, so music already playing follows at its next refresh.
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetEffectsVolume(float volume) {
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Removing first keeps each listener in the list once and moves a repeated one to the end:
    // adding A to [A, B] gives [B, A].
    RemoveListener(listener);
    mListeners.push_back(listener);
    // Without this, the jump from the previous listener's position to the new one would count as
    // velocity and bend the pitch.
    mHasPreviousListener = false;
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

} // namespace eng
