/*
 * Turns changes in the game's state into one-shot sounds by comparing each frame with what was
 * remembered from the frame before. Start takes the first readings of coins and mission and sets
 * the ambience looping; Update then runs the step, door and result checks, which go through Play.
 * No other code has to announce an event, but a change that comes and goes between two Updates is
 * not heard.
 */
#include "game/FeedbackSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"

#include <cmath>

namespace game {

void FeedbackSounds::Start() {
    mFirstFrame = eng::Time::FrameCount();
    mCoins = flags::GUIControls::TotalCoins;
    mMission = flags::CompleteMissions::CurrentMission;
    if (eng::AudioSource* hum = Ambience.Get()) {
        hum->SetClip(eng::SoundBank::Get("CityAmbience"));
        hum->SetLoop(true);
        hum->SetVolume(cAmbienceVolume);
        hum->Play();
    }
}

void FeedbackSounds::Update() {
    Steps(eng::Time::DeltaTime());
    Doors();
    Results();
}

void FeedbackSounds::Play(const std::string& name, float volume) {
    if (eng::AudioSource* source = Source.Get()) {
        source->PlayOneShot(eng::SoundBank::Get(name), volume);
    }
    // Recorded even when no source is set, so the name and count tell what was asked for, not what
    // was heard.
    LastSound = name;
    SoundsPlayed = eng::Mathf::SaturatingAdd(SoundsPlayed, 1);
}

void FeedbackSounds::Steps(float dt) {
    const eng::GameObject* player = Player.Get();
    const auto* body = player != nullptr ? player->GetComponent<eng::Rigidbody>() : nullptr;
    if (body == nullptr || !player->ActiveInHierarchy() || !flags::GUIControls::PlayerOnly || dt <= 0.0f) {
        // Zeroing the timer here and below makes the first step sound at once when walking starts
        // again.
        mStepTimer = 0.0f;
        return;
    }
    eng::Vector3 velocity = body->Velocity();
    // Vertical speed stands in for a ground check, so it is read before y is cleared to leave the
    // horizontal speed.
    const bool grounded = std::fabs(velocity.y) < 1.0f;
    velocity.y = 0.0f;
    if (!grounded || velocity.Magnitude() < cStepSpeed) {
        mStepTimer = 0.0f;
        return;
    }
    mStepTimer -= dt;
    if (mStepTimer <= 0.0f) {
        Play("Footstep", cStepVolume);
        // Restarted from the full interval, so one long frame gives one step and not a burst.
        mStepTimer = cStepInterval;
    }
}

void FeedbackSounds::Doors() {
    const eng::GameObject* vehicle = flags::GUIControls::CurrentPlayer.Get();
    const eng::Transform* door = vehicle != nullptr ? vehicle->GetTransform().Find("CarDoor") : nullptr;
    if (door == nullptr) {
        // Forgets the door without a sound: losing the vehicle is not a door closing.
        mDoorOpen = false;
        return;
    }
    float angle = door->LocalEulerAngles().y;
    // Folds the angle to the shorter way round, so a door at 350 degrees counts as 10, past the
    // limit of 6, whichever way it swings.
    angle = angle > 180.0f ? 360.0f - angle : angle;
    const bool open = angle > cDoorOpenAngle;
    if (open != mDoorOpen) {
        Play(open ? "DoorOpen" : "DoorClose");
        mDoorOpen = open;
    }
}

void FeedbackSounds::Results() {
    const int mission = flags::CompleteMissions::CurrentMission;
    const int coins = flags::GUIControls::TotalCoins;
    // Start-up and the start screen set the money and missions; only what happens in play is answered.
    const bool playing = !flags::GUIControls::StartScreenShown && eng::Time::FrameCount() > mFirstFrame;
    if (playing && mission > mMission) {
        // The reward's coins come with it; the fanfare says both.
        Play("MissionComplete");
    } else if (playing && coins > mCoins) {
        Play("Coin");
    }
    // Remembered even while nothing is answered, so coins or missions set during start-up are not
    // taken for a gain later.
    mMission = mission;
    mCoins = coins;
    const eng::Text* text = GameText.Get();
    const std::string message = text != nullptr && text->Enabled() ? text->GetText() : std::string();
    // Sounds once as the message appears. A disabled text reads as empty, so the same message
    // shown again after being hidden sounds again.
    if (message != mMessage && message == "Didn't complete mission.") {
        Play("MissionFailed");
    }
    mMessage = message;
}

void FeedbackSounds::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("FeedbackSounds", "LastSound", &FeedbackSounds::LastSound);
    registry.Field("FeedbackSounds", "SoundsPlayed", &FeedbackSounds::SoundsPlayed);
}

} // namespace game
