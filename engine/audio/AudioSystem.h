// The sound device, the voice pool, the listener and the global pause; updated once per frame by the app.
#pragma once

#include "engine/audio/AudioSourceSettings.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <AL/alc.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace eng {

class AudioClip;
class AudioListener;
class AudioSource;

/// Owns the mixer. Everything works without a sound device: voices then keep time silently, so sounds
/// still start, pause and end as they would be heard.
class AudioSystem {
public:
    /// Voices mixed at once; more sounds than this steal from the least important.
    static constexpr int cVoiceCount = 32;

    /// The one audio system; it registers "Audio.paused" and the other audio values when first used.
    static AudioSystem& Instance();

    /// Opens the default sound device. Without one the game runs silent, which is said once on stderr.
    bool Initialise();
    /// Opens an offline stereo float mixer at `frequency` hertz that plays only as Render asks (captures,
    /// tests). Replaces any device already open.
    bool InitialiseLoopback(int frequency);
    /// Mixes `frames` stereo frames (left, right interleaved) into `out`; only after InitialiseLoopback.
    void Render(float* out, int frames);
    /// Once per frame, after the engine's frame: places the listener and the 3D sounds, applies the pause,
    /// reclaims finished voices and moves silent voices on by the frame's unscaled time.
    void Update();
    /// Stops every sound and closes the device; the game may go on silently or initialise again.
    void Shutdown();

    bool HasDevice() const { return mContext != nullptr; }
    /// Voices playing or paused, of VoiceCount().
    int BusyVoiceCount() const { return mPool.BusyCount(); }
    int VoiceCount() const { return static_cast<int>(mPool.Voices().size()); }

    /// Starts a sound for `owner` (or, with no owner, a sound placed at `position` with `settings`).
    /// Returns a stale handle when the pool had no voice for it.
    VoiceHandle StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, bool loop, float offset,
                           float volumeScale, const AudioSourceSettings& settings, const Vector3& position);
    Voice* FindVoice(const VoiceHandle& handle) { return mPool.Find(handle); }
    const Voice* FindVoice(const VoiceHandle& handle) const { return mPool.Find(handle); }
    /// Calls `visit` for every busy voice that plays for `owner`.
    void ForEachVoiceOf(const AudioSource& owner, const std::function<void(Voice&)>& visit);
    /// Stops every voice of `owner`.
    void StopVoicesOf(const AudioSource& owner);
    /// Applies `owner`'s current settings to its voices now rather than at the next update.
    void RefreshVoicesOf(const AudioSource& owner);

    /// The global pause: every voice stops where it is except those of sources that ignore it.
    void SetPaused(bool paused);
    bool Paused() const { return mPaused; }
    /// Master volume in [0, 1].
    void SetMasterVolume(float volume);
    float MasterVolume() const { return mMasterVolume; }
    /// The player's volumes in [0, 1] for music and for every other sound, applied to each voice.
    void SetMusicVolume(float volume);
    float MusicVolume() const { return mMusicVolume; }
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return mEffectsVolume; }
    /// The listener hearing the world: the most recently enabled one still enabled.
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* Listener() const { return mListeners.empty() ? nullptr : mListeners.back(); }

    /// Clips with a mixer buffer, released when the device closes.
    void TrackBuffer(AudioClip* clip) { mBufferedClips.insert(clip); }
    void UntrackBuffer(AudioClip* clip) { mBufferedClips.erase(clip); }

private:
    AudioSystem();
    struct ListenerPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
    };
    bool OpenContext(ALCdevice* device, const int* attributes);
    void CloseDevice();
    ListenerPose CurrentListener() const;
    /// Pushes gain, pitch, direction and pause state of one voice to the mixer.
    void Refresh(Voice& voice, const ListenerPose& listener, float seconds);

    VoicePool mPool;
    std::vector<AudioListener*> mListeners;
    std::unordered_set<AudioClip*> mBufferedClips;
    std::vector<unsigned> mSources;
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    /// The offline mixer's render entry point, looked up when the loopback device opens.
    void* mRenderSamples = nullptr;
    bool mLoopback = false;
    bool mPaused = false;
    float mMusicVolume = 1.0f;
    float mEffectsVolume = 1.0f;
    float mMasterVolume = 1.0f;
    Vector3 mPreviousListenerPosition;
    bool mHasPreviousListener = false;
};

} // namespace eng
