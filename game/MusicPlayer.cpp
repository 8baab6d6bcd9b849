/*
 * Decides in each Update which music should sound and brings the audio source round to it. When
 * Wanted differs from Playing, the source stops and the new name goes into mMaking; the sound bank
 * is then asked for that clip until it hands one over, which is played. A radio click only steps
 * Station and shows its name, so the next Update makes the actual change.
 */
#include "game/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flags/GUIControls.h"

namespace game {

std::string MusicPlayer::StationName(int station) {
    static const char* const names[] = {"Radio off", "Harbour FM", "Night Shift", "Coast Run"};
    return station >= 0 && station <= 3 ? names[station] : names[0];
}

void MusicPlayer::Start() {
    if (eng::AudioSource* source = Source.Get()) {
        source->SetMusic(true);
        source->SetLoop(true);
        source->SetSpatialBlend(0.0f);
        source->SetVolume(cMusicVolume);
        source->SetPlayOnAwake(false);
        // The theme goes on under the first-run device check and the menus, which pause the game's sounds.
        source->SetIgnoreListenerPause(true);
    }
    if (eng::Button* button = RadioButton.Get()) {
        button->OnClick().AddListener([this] { OnRadioClick(); });
    }
    if (eng::Text* text = RadioText.Get()) {
        text->SetEnabled(false);
    }
}

std::string MusicPlayer::Wanted() const {
    if (flags::GUIControls::StartScreenShown) {
        return "Theme";
    }
    const bool inCar = !flags::GUIControls::PlayerOnly && !flags::GUIControls::FlyingHelicopter;
    const auto& stations = eng::SoundBank::RadioStations();
    // Station 1 is stations[0]. The size check gives silence when the bank has fewer stations than
    // the radio button steps through.
    if (inCar && Station > 0 && Station <= static_cast<int>(stations.size())) {
        return stations[static_cast<size_t>(Station - 1)];
    }
    return "";
}

void MusicPlayer::Update() {
    const std::string wanted = Wanted();
    if (wanted != Playing) {
        // Playing changes before the clip exists, so the following frames do not stop the source
        // again. A new choice made meanwhile overwrites mMaking, and the song being made is
        // dropped; an empty choice just leaves silence.
        Playing = wanted;
        mMaking = wanted;
        if (eng::AudioSource* source = Source.Get()) {
            source->Stop();
        }
    }
    // A song is made a slice a frame and starts once whole, so no one frame waits for all of it.
    if (!mMaking.empty()) {
        if (std::shared_ptr<eng::AudioClip> clip = eng::SoundBank::GetInSlices(mMaking)) {
            mMaking.clear();
            if (eng::AudioSource* source = Source.Get()) {
                source->SetClip(std::move(clip));
                source->Play();
            }
        }
    }
    if (mNameTimer > 0.0f) {
        // Unscaled time lets the name disappear even while the time scale is 0.
        mNameTimer -= eng::Time::UnscaledDeltaTime();
        if (mNameTimer <= 0.0f) {
            if (eng::Text* text = RadioText.Get()) {
                text->SetEnabled(false);
            }
        }
    }
}

void MusicPlayer::OnRadioClick() {
    // Steps 0, 1, 2, 3 and back to 0, the radio off.
    Station = (Station + 1) % 4;
    if (eng::Text* text = RadioText.Get()) {
        text->SetText(StationName(Station));
        text->SetEnabled(true);
    }
    mNameTimer = cNameSeconds;
}

void MusicPlayer::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("MusicPlayer", "Station", &MusicPlayer::Station);
    registry.Field("MusicPlayer", "Playing", &MusicPlayer::Playing);
}

} // namespace game
