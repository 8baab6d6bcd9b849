// The game's music: the theme under the start screen and the car radio with its stations.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class AudioSource;
class Button;
class Text;
} // namespace eng

namespace game {

/// Plays "Theme" while the start screen shows and, while the player drives a car, the radio station
/// chosen with `RadioButton` (off, then each station in turn); nothing on foot or in the helicopter, where
/// the city and the rotor are heard. `Source` is a 2D music source. A station change names the station on
/// `RadioText` for `cNameSeconds`.
class MusicPlayer : public eng::Component {
public:
    eng::Ref<eng::AudioSource> Source;
    eng::Ref<eng::Button> RadioButton;
    eng::Ref<eng::Text> RadioText;
    /// 0 for the radio off, else the station's number from 1; the radio starts on the first station.
    int Station = 1;
    /// The music chosen now ("" for none; it sounds once made, within a second); scenarios read it.
    std::string Playing;

    static constexpr float cMusicVolume = 1.0f;
    static constexpr float cNameSeconds = 2.0f;

    /// The name a station is announced by; "Radio off" for 0.
    static std::string StationName(int station);

    void Start() override;
    void Update() override;

    static void Register();

private:
    void OnRadioClick();
    std::string Wanted() const;

    float mNameTimer = 0.0f;
    /// The chosen music while it is being made; "" once it plays.
    std::string mMaking;
};

} // namespace game
