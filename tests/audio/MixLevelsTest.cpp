// The mix for a phone's speaker: each kind of sound at the volume the game plays it, through the mixer.
#include "engine/audio/SoundBank.h"
#include "game/FeedbackSounds.h"
#include "game/MusicPlayer.h"
#include "game/SoundSettings.h"
#include "tests/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// Plays sounds through a loopback audio system and measures the rendered samples, so a level is
// checked after the volumes have been applied. The first test holds each sound's average level and
// peak to a band in decibels; the second compares tones at several player volumes with the same
// tones at full volume. The volumes live in the shared AudioSystem, so they are set before
// anything plays. Levels under 1e-9 count as 1e-9, so silence reads as -180 dB and not minus
// infinity.
float Db(float level) {
    return 20.0f * std::log10(std::max(level, 1e-9f));
}

float Peak(const std::vector<float>& stereo) {
    float peak = 0.0f;
    for (const float v : stereo) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

TEST(MixLevelsTest, EachSoundSitsInItsBandAndNothingClips) {
    struct Case {
        const char* sound;
        float volume;
        bool music;
        // Bands in dBFS: the root-mean-square level over the sound, and its peak.
        float rmsLow, rmsHigh, peakHigh;
    };
    // The player's default setting is folded into the source's volume here, so the system's music
    // volume stays at 1 below; setting it there too would count it twice.
    const float music = MusicPlayer::cMusicVolume * SoundSettings::cDefaultMusic;
    const Case cases[] = {
        {"CityAmbience", FeedbackSounds::cAmbienceVolume, false, -30.0f, -20.0f, -6.0f},
        {"Footstep", FeedbackSounds::cStepVolume, false, -40.0f, -10.0f, -1.0f},
        {"Theme", music, true, -24.0f, -14.0f, -1.0f},
        {"Radio1", music, true, -24.0f, -14.0f, -1.0f},
        {"Radio2", music, true, -24.0f, -14.0f, -1.0f},
        {"Radio3", music, true, -24.0f, -14.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        test::AudioFixture audio(test::AudioBackend::Loopback);
        eng::AudioSystem::Instance().SetMusicVolume(1.0f);
        eng::AudioSystem::Instance().SetEffectsVolume(1.0f);
        const auto clip = eng::SoundBank::Get(c.sound);
        eng::AudioSource* source = audio.MakeSource(c.sound, clip);
        source->SetVolume(c.volume);
        source->SetMusic(c.music);
        source->SetLoop(eng::SoundBank::IsLoop(c.sound));
        source->Play();
        // A short sound is rendered for its own length only, since trailing silence would drag the
        // average down: 0.4 s of sound in a 4 s render would read 10 dB lower.
        const std::vector<float> out = audio.Render(std::min(clip->Length(), 4.0f));
        const float rms = Db(test::AudioFixture::Rms(out, 0));
        EXPECT_GE(rms, c.rmsLow);
        EXPECT_LE(rms, c.rmsHigh);
        EXPECT_LE(Db(Peak(out)), c.peakHigh);
    }
}

/// The left channel's level of a music tone and of an effects tone, one after the other, at these volumes.
std::pair<float, float> Levels(float musicVolume, float effectsVolume) {
    test::AudioFixture audio(test::AudioBackend::Loopback);
    eng::AudioSystem::Instance().SetMusicVolume(musicVolume);
    eng::AudioSystem::Instance().SetEffectsVolume(effectsVolume);
    eng::AudioSource* tune = audio.MakeSource("Tune", test::AudioFixture::Sine(440.0f, 2.0f));
    tune->SetMusic(true);
    tune->SetVolume(0.5f);
    tune->Play();
    const float music = test::AudioFixture::Rms(audio.Render(0.5f), 0);
    // Without this the tune would still sound in the second render and add to the hum's level.
    tune->Stop();
    eng::AudioSource* hum = audio.MakeSource("Hum", test::AudioFixture::Sine(440.0f, 2.0f));
    hum->SetVolume(0.5f);
    hum->Play();
    const float effects = test::AudioFixture::Rms(audio.Render(0.5f), 0);
    return {music, effects};
}

TEST(MixLevelsTest, ThePlayersVolumesScaleTheirOwnSoundsOnly) {
    const auto [music, effects] = Levels(1.0f, 1.0f);
    // Both levels are divisors below, so a silent reference has to end the test here.
    ASSERT_GT(music, 0.01f);
    ASSERT_GT(effects, 0.01f);
    struct Case {
        float musicVolume, effectsVolume;
    };
    for (const Case c : {Case{0.25f, 1.0f}, Case{1.0f, 0.0f}, Case{0.5f, 0.8f}}) {
        const auto [m, e] = Levels(c.musicVolume, c.effectsVolume);
        // The source's own 0.5 cancels out of the ratio and leaves the player's volume: for {0.25,
        // 1.0} the music must fall to a quarter while the effects stay at 1.
        EXPECT_NEAR(m / music, c.musicVolume, 0.02f) << c.musicVolume << " " << c.effectsVolume;
        EXPECT_NEAR(e / effects, c.effectsVolume, 0.02f) << c.musicVolume << " " << c.effectsVolume;
    }
}

} // namespace
} // namespace game
