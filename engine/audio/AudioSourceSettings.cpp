/*
 * Works out a sound's gain from its distance, volume, mute and 3D blend.
 */
#include "engine/audio/AudioSourceSettings.h"

#include <algorithm>

namespace eng {

float AudioSourceSettings::Rolloff(float distance) const {
    const float nearest = std::max(minDistance, 1e-3f);
    const float farthest = std::max(maxDistance, nearest);
    const float d = std::clamp(distance, nearest, farthest);
    if (rolloffMode == AudioRolloffMode::Linear) {
        return farthest > nearest ? 1.0f - (d - nearest) / (farthest - nearest) : 1.0f;
    }
    return nearest / d;
}

float AudioSourceSettings::GainAt(float distance) const {
    if (mute) {
        return 0.0f;
    }
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // With volume 1, blend 0.5 and a roll-off of 0.25, the gain is 0.5 + 0.125 = 0.625.
    return volume * (1.0f - blend + blend * Rolloff(distance));
}

} // namespace eng
