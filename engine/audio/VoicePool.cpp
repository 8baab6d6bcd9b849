/*
 * Hands out voices in two steps: Acquire finds a free one or stops a weaker one, then Take starts
 * the clip and stamps the voice with a new generation. Find accepts a handle only while its voice
 * is busy with that same generation.
 */
#include "engine/audio/VoicePool.h"

namespace eng {

void VoicePool::Reset(int count, const std::vector<unsigned>& sources) {
    for (Voice& voice : mVoices) {
        voice.Stop();
    }
    mVoices.clear();
    // Voices beyond the end of the source list stay unbound and play silently; surplus sources are
    // ignored. The generation counter runs on, so old handles cannot match new sounds.
    mVoices.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < sources.size() && i < mVoices.size(); ++i) {
        mVoices[i].Bind(sources[i]);
    }
}

Voice* VoicePool::Acquire(int priority, float audibility) {
    Voice* victim = nullptr;
    for (Voice& voice : mVoices) {
        if (!voice.Busy()) {
            // The voice is not reserved: until Take is called, another Acquire can return the same
            // one.
            return &voice;
        }
        // Strict comparisons leave ties with the earlier voice. Among priority 64, 128 at gain 0.5
        // and 128 at gain 0.2, the last is the victim; a new 128 needs a gain of at least 0.2 to
        // take it.
        const bool lessImportant = victim == nullptr ||
                                   voice.use.settings.priority > victim->use.settings.priority ||
                                   (voice.use.settings.priority == victim->use.settings.priority &&
                                    voice.use.audibility < victim->use.audibility);
        if (lessImportant) {
            victim = &voice;
        }
    }
    if (victim == nullptr) {
        return nullptr;
    }
    const int victimPriority = victim->use.settings.priority;
    // A sound as important and at least as loud as the weakest one playing takes its voice: with a pool
    // full of equal one-shots the newest are heard rather than the oldest.
    const bool steal =
        victimPriority > priority || (victimPriority == priority && victim->use.audibility <= audibility);
    if (!steal) {
        return nullptr;
    }
    victim->Stop();
    return victim;
}

VoiceHandle VoicePool::Take(Voice& voice, std::shared_ptr<AudioClip> clip, bool loop, float offset) {
    const uint32_t generation = mNextGeneration++;
    voice.Start(generation, std::move(clip), loop, offset);
    // The index comes from pointer distance, so the voice must be an element of this pool.
    return {static_cast<int>(&voice - mVoices.data()), generation};
}

Voice* VoicePool::Find(const VoiceHandle& handle) {
    if (handle.index < 0 || handle.index >= static_cast<int>(mVoices.size())) {
        return nullptr;
    }
    Voice& voice = mVoices[static_cast<std::size_t>(handle.index)];
    return voice.Busy() && voice.Generation() == handle.generation ? &voice : nullptr;
}

const Voice* VoicePool::Find(const VoiceHandle& handle) const {
    return const_cast<VoicePool*>(this)->Find(handle);
}

int VoicePool::BusyCount() const {
    int count = 0;
    for (const Voice& voice : mVoices) {
        count += voice.Busy() ? 1 : 0;
    }
    return count;
}

} // namespace eng
