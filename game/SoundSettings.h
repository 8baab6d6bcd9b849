// The sound page of the settings: the music and the effects volume, kept in the store.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Slider;
} // namespace eng

namespace game {

/// Loads the stored volumes ("MusicVolume", "EffectsVolume", both 0 to 1) into the audio system at
/// start-up, shows them on the two sliders of `Panel`, and stores and applies each change at once.
/// `OpenButton` (on the settings page) shows the panel in place of `Settings`; `CloseButton` goes back.
class SoundSettings : public eng::Component {
public:
    eng::Ref<eng::GameObject> Panel;
    eng::Ref<eng::GameObject> Settings;
    eng::Ref<eng::Button> OpenButton;
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<eng::Slider> MusicSlider;
    eng::Ref<eng::Slider> EffectsSlider;

    /// The volumes of a store that has none yet.
    static constexpr float cDefaultMusic = 0.8f;
    static constexpr float cDefaultEffects = 1.0f;

    void Start() override;

private:
    static float Stored(const char* key, float fallback);
    void ShowPanel(bool shown);
};

} // namespace game
