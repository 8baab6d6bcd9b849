// The sounds that answer what the player does: steps, car doors, coins, mission results, the city's hum.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class AudioSource;
class GameObject;
class Text;
} // namespace eng

namespace game {

/// Listens to the game's state each frame and plays one-shots through `Source`: a footstep every
/// `cStepInterval` seconds while the player walks on the ground, "DoorOpen" and "DoorClose" as the driver's
/// door of the vehicle being boarded or left swings, "Coin" when the money grows, "MissionComplete" when
/// the mission chain advances and "MissionFailed" when the mission message says so. `Ambience` loops the
/// city's hum quietly from start-up; the pause menu's audio pause silences it with everything else.
class FeedbackSounds : public eng::Component {
public:
    eng::Ref<eng::AudioSource> Source;
    eng::Ref<eng::AudioSource> Ambience;
    eng::Ref<eng::GameObject> Player;
    eng::Ref<eng::Text> GameText;
    /// The last sound played (scenarios read it) and how many have played.
    std::string LastSound;
    int SoundsPlayed = 0;

    static constexpr float cStepInterval = 0.42f;
    /// Walking speed in m/s above which steps sound.
    static constexpr float cStepSpeed = 1.0f;
    /// Door angle in degrees beyond which a door counts as open.
    static constexpr float cDoorOpenAngle = 6.0f;
    /// Mixed for a phone's speaker: the hum near -26 dBFS, a step peaking near -9 dBFS (measured).
    static constexpr float cAmbienceVolume = 0.8f;
    static constexpr float cStepVolume = 1.0f;

    void Start() override;
    void Update() override;

    static void Register();

private:
    void Play(const std::string& name, float volume = 1.0f);
    void Steps(float dt);
    void Doors();
    void Results();

    float mStepTimer = 0.0f;
    bool mDoorOpen = false;
    int mCoins = 0;
    int mMission = 0;
    int mFirstFrame = 0;
    std::string mMessage;
};

} // namespace game
