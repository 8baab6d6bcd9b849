// The ears of the world, usually on the main camera, and the game-wide pause and volume of all sound.
#pragma once

#include "engine/core/Component.h"

namespace eng {

/// Hears 3D sounds from its object's position and orientation. With several enabled, the most recently
/// enabled one hears. The pause and volume are global, whether or not a listener exists.
class AudioListener : public Component {
public:
    /// Holds every sound where it is, except those of sources that ignore the pause; false plays on.
    static void SetPause(bool paused);
    static bool IsPaused();
    /// Master volume in [0, 1].
    static void SetVolume(float volume);
    static float Volume();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};

} // namespace eng
