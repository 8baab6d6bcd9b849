/*
 * Carries two volumes between the store, the audio system and the sliders. Start reads both
 * through Stored, applies them, places the sliders and then adds the listeners; after that a
 * slider's move sets the audio system and writes the store. ShowPanel swaps the sound panel with
 * the settings page.
 */
#include "game/SoundSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace game {

float SoundSettings::Stored(const char* key, float fallback) {
    eng::Store& store = eng::Store::Instance();
    // A stored 1.4 comes back as 1.0; the fallback is returned unclamped.
    return store.HasKey(key) ? std::clamp(store.GetFloat(key), 0.0f, 1.0f) : fallback;
}

void SoundSettings::ShowPanel(bool shown) {
    if (eng::GameObject* panel = Panel.Get()) {
        panel->SetActive(shown);
    }
    if (eng::GameObject* settings = Settings.Get()) {
        settings->SetActive(!shown);
    }
}

void SoundSettings::Start() {
    eng::AudioSystem& audio = eng::AudioSystem::Instance();
    const float music = Stored("MusicVolume", cDefaultMusic);
    const float effects = Stored("EffectsVolume", cDefaultEffects);
    audio.SetMusicVolume(music);
    audio.SetEffectsVolume(effects);
    if (eng::Slider* slider = MusicSlider.Get()) {
        // Placed without notifying, so showing the volume does not store it: a missing key stays
        // missing until the player moves the slider.
        slider->SetValueWithoutNotify(music);
        slider->OnValueChanged().AddListener([](float value) {
            eng::AudioSystem::Instance().SetMusicVolume(value);
            eng::Store::Instance().SetFloat("MusicVolume", value);
        });
    }
    if (eng::Slider* slider = EffectsSlider.Get()) {
        slider->SetValueWithoutNotify(effects);
        slider->OnValueChanged().AddListener([](float value) {
            eng::AudioSystem::Instance().SetEffectsVolume(value);
            eng::Store::Instance().SetFloat("EffectsVolume", value);
        });
    }
    if (eng::Button* open = OpenButton.Get()) {
        open->OnClick().AddListener([this] { ShowPanel(true); });
    }
    if (eng::Button* close = CloseButton.Get()) {
        close->OnClick().AddListener([this] { ShowPanel(false); });
    }
}

} // namespace game
