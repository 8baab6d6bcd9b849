// Short-lived objects that play one sound at a spot and then remove themselves.
#pragma once

#include "engine/core/Vector3.h"

#include <memory>
#include <string>

namespace eng {
class AudioClip;
class GameObject;
class Scene;
} // namespace eng

namespace game {

/// Makes the impact, crash and landing sound objects of bullets and the helicopter.
class OneShotSound {
public:
    /// Seconds a sound object lives.
    static constexpr float cLifetime = 3.0f;

    /// A new object `name` at `position` with a playing, non-looping source of `clip` (volume 1, full
    /// volume within `minDistance`), removed after cLifetime seconds.
    static eng::GameObject* Play(eng::Scene& scene, const std::string& name, const eng::Vector3& position,
                                 std::shared_ptr<eng::AudioClip> clip, float minDistance);
};

} // namespace game
