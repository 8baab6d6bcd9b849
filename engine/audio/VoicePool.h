// A fixed set of voices shared by every audio source, handed out by importance when all are busy.
#pragma once

#include "engine/audio/Voice.h"

#include <cstdint>
#include <vector>

namespace eng {

/// Names one taking of one voice; it goes stale once the voice stops or is stolen.
struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
};

/// Owns the voices. When none is free, a new sound takes the voice of the least important one playing:
/// the highest priority number, and among those the quietest at the listener.
class VoicePool {
public:
    /// Replaces every voice with `count` fresh ones bound to the given mixer sources (or silent ones when
    /// `sources` is empty). Every handle goes stale.
    void Reset(int count, const std::vector<unsigned>& sources = {});

    /// A voice for a sound of that priority and gain at the listener, or nullptr when everything playing
    /// matters more. A stolen voice is stopped first; the caller starts the new sound with Take.
    Voice* Acquire(int priority, float audibility);
    /// Starts `clip` on an acquired voice and returns its handle.
    VoiceHandle Take(Voice& voice, std::shared_ptr<AudioClip> clip, bool loop, float offset);
    /// The voice a handle names, or nullptr when it has stopped or was stolen.
    Voice* Find(const VoiceHandle& handle);
    const Voice* Find(const VoiceHandle& handle) const;

    std::vector<Voice>& Voices() { return mVoices; }
    const std::vector<Voice>& Voices() const { return mVoices; }
    int BusyCount() const;

private:
    std::vector<Voice> mVoices;
    uint32_t mNextGeneration = 1;
};

} // namespace eng
