// A car's health and life cycle: damage, the burning wreck, the engine sound of cars near the player, the
// restart of a stopped traffic car and the removal of wrecks and left cars far from the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace eng {
class AudioClip;
class Material;
} // namespace eng

namespace game {

/// On every car of the city, traffic and the player's own. Weapons lower `CarTotals`; at 0 or less the
/// car turns into a wreck that is removed once the player has been far from it for about 10 seconds.
class CarScript : public eng::Component {
public:
    /// Scene: the player character.
    eng::Ref<eng::GameObject> Player;
    /// Damage capacity; the car explodes at 0 or less. Not clamped: it may go far below 0.
    float CarTotals = 0.0f;
    bool DidExplode = false;
    /// Scene: the burnt look given to every mesh of a wreck.
    std::shared_ptr<eng::Material> ExplosionMaterial;
    /// Seconds to the removal of a wreck far from the player.
    float DestroyTimer = 0.0f;
    /// The player has driven this car and left it (set by the controller).
    bool DroveCar = false;
    /// Seconds to the removal of a left car far from the player.
    float DroveTimer = 0.0f;
    /// The car's removal after a collision has been ordered.
    bool DidDestroy = false;
    /// The child "CarEngineAudio" made at start-up.
    eng::Ref<eng::GameObject> EngineAudio;
    /// The engine loop taken from the car's vehicle controller.
    std::shared_ptr<eng::AudioClip> EngineAudioClip;
    /// Pitch offset added to `Pitch`.
    float Magnitude = 0.0f;
    /// Base engine pitch: 0.5, 0.75 or 0.9.
    float Pitch = 0.0f;
    /// Seconds to the next near/far test.
    float DistanceTimer = 0.0f;
    /// The car is near the player (engine sound and ramped restarts).
    bool CalculatePitch = false;
    /// The restart delay of a standing traffic car runs.
    bool StartDriveTimer = false;
    /// Seconds left of the restart delay.
    float DriveTimer = 0.0f;
    /// Seconds to the next speed sample.
    float AccelerationTimer = 0.0f;
    /// The speed at the previous sample, m/s.
    float Acceleration = 0.0f;
    /// The last sample found the car slower than the one before.
    bool Accelerating = false;
    /// The wreck's impact sound has played.
    bool DidHit = false;

    static constexpr float cFullHealth = 100.0f;
    /// Seconds a wreck or a left car waits far from the player before it is removed.
    static constexpr float cRemovalDelay = 10.0f;
    /// Beyond this distance from the player wrecks and left cars are removed.
    static constexpr float cRemovalDistance = 40.0f;
    /// Engine sound at start-up within cStartSoundDistance; afterwards within cSoundDistance.
    static constexpr float cStartSoundDistance = 40.0f;
    static constexpr float cSoundDistance = 50.0f;
    /// Traffic cars colliding farther than this from the player are removed at once.
    static constexpr float cCollisionDistance = 50.0f;
    static constexpr float cFirstDistanceCheck = 5.0f;
    static constexpr float cDistanceCheckPeriod = 3.0f;
    static constexpr float cSpeedSamplePeriod = 0.5f;
    /// Pitch offset the engine climbs to while the car slows down.
    static constexpr float cSlowingPitch = 0.6f;
    static constexpr float cEngineVolume = 0.3f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    static void Register();

private:
    float PlayerDistance() const;
    float Speed() const;
    void UpdateEngineSound(float dt);
    void Explode();
    void UpdateWreckRemoval(float dt);
    void UpdateRestart(float dt);
    void UpdateLeftCarRemoval(float dt);
    /// Removes the car and lowers the spawner's live count, once, whichever path asks first.
    void RemoveCar();
};

} // namespace game
