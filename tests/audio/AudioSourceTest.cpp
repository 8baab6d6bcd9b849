// Sources on the sound device, on the offline mixer and with no device: playing, pausing, pitch,
// roll-off, panning, the global pause, object lifetime and the voice pool.
#include "tests/audio/AudioFixture.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

#include <cmath>
#include <functional>

using test::AudioBackend;
using test::AudioFixture;

namespace {

// The same lifecycle checks run with a real-time device and with no device. Neither is advanced by
// rendering an exact length here, so the tests poll with WaitFor instead of counting frames.
class LifecycleOnBackend : public ::testing::TestWithParam<AudioBackend> {};

// Gives the suffix of each test's name. Every backend but Device comes out as "Silent", so another
// one in the list below needs its own branch: GoogleTest refuses two parameters with the same
// name.
std::string BackendName(const ::testing::TestParamInfo<AudioBackend>& info) {
    return info.param == AudioBackend::Device ? "Device" : "Silent";
}

} // namespace

TEST_P(LifecycleOnBackend, OneShotPlaysForItsLengthThenFrees) {
    AudioFixture audio(GetParam());
    // The source has no clip of its own, so IsPlaying() below can only be reporting the one-shot.
    auto* source = audio.MakeSource("Gun", nullptr);
    source->PlayOneShot(AudioFixture::Sine(440.0f, 0.2f));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 1);
    // The 5 s is a limit for a slow machine, not a duration; the wait returns as soon as the 0.2 s
    // tone is over.
    EXPECT_TRUE(audio.WaitFor([&] { return !source->IsPlaying(); }, 5.0f));
    // One more update before counting, so the result does not hang on whether the sound ended
    // before or after the last update inside WaitFor.
    eng::AudioSystem::Instance().Update();
    EXPECT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 0);
}

TEST_P(LifecycleOnBackend, PlayPauseUnPauseStop) {
    AudioFixture audio(GetParam());
    auto* source = audio.MakeSource("Radio", AudioFixture::Sine(300.0f, 1.0f));
    source->SetLoop(true);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Time must first get past 0.05 s. Otherwise the later wait for a time below 0.05 s would hold
    // at once, at the start of the clip, and prove no wrap.
    EXPECT_TRUE(audio.WaitFor([&] { return source->PlaybackTime() > 0.05f; }, 5.0f));

    source->Pause();
    // A source paused by itself reports that it is not playing, unlike one held by the global
    // pause, which still does.
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());

    // A loop runs past its length.
    EXPECT_TRUE(audio.WaitFor([&] { return source->PlaybackTime() < 0.05f; }, 5.0f));
    EXPECT_TRUE(source->IsPlaying());

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop() gives the voice back at once: no update runs between the call and this count.
    EXPECT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Audio, LifecycleOnBackend,
                         ::testing::Values(AudioBackend::Device, AudioBackend::Silent), BackendName);

TEST(AudioSource, OneShotsOverlapTheClipAndEachOther) {
    AudioFixture audio(AudioBackend::Loopback);
    auto* source = audio.MakeSource("Car", AudioFixture::Sine(100.0f, 1.0f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioFixture::Sine(800.0f, 0.1f));
    source->PlayOneShot(AudioFixture::Sine(900.0f, 0.1f), 0.5f);
    // One voice for the looping clip and one for each one-shot, as a one-shot replaces neither the
    // clip nor an earlier one-shot.
    EXPECT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 3);
    audio.Render(0.3f);
    // The one-shots ended on their own; the clip plays on.
    EXPECT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
}

// Each case takes the source out of play in another way, with both a looping clip and a one-shot
// running, and expects both voices back and silence.
TEST(AudioSource, StopsWhenItsObjectGoesAway) {
    struct Case {
        const char* what;
        std::function<void(AudioFixture&, eng::AudioSource&)> act;
    };
    const Case cases[] = {
        {"object destroyed",
         [](AudioFixture& a, eng::AudioSource& s) { a.World().GetScene().Destroy(&s.GetGameObject()); }},
        {"component destroyed",
         [](AudioFixture& a, eng::AudioSource& s) { a.World().GetScene().Destroy(&s); }},
        {"object deactivated",
         [](AudioFixture&, eng::AudioSource& s) { s.GetGameObject().SetActive(false); }},
        {"component disabled", [](AudioFixture&, eng::AudioSource& s) { s.SetEnabled(false); }},
        {"scene unloaded", [](AudioFixture&, eng::AudioSource&) { eng::SceneManager::UnloadActive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, since a case may destroy the source or unload the whole
        // scene.
        AudioFixture audio(AudioBackend::Loopback);
        auto* source = audio.MakeSource("Car", AudioFixture::Sine(100.0f, 1.0f));
        source->SetLoop(true);
        source->Play();
        // At 1 s this outlasts the frame and the 0.1 s rendered below, so it cannot fall silent
        // just by reaching its end.
        source->PlayOneShot(AudioFixture::Sine(800.0f, 1.0f));
        ASSERT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 2);
        c.act(audio, *source);
        // The voices are counted one frame after the act. From here on `source` must not be used,
        // as some cases have destroyed it.
        audio.World().Step();
        EXPECT_EQ(eng::AudioSystem::Instance().BusyVoiceCount(), 0);
        // The voice count alone would not show a sound still being mixed, so the output is
        // measured too.
        EXPECT_LT(AudioFixture::Rms(audio.Render(0.1f), 0), 1e-4f);
    }
}

TEST(AudioSource, PlayOnAwakePlaysWhenEnabledAgain) {
    AudioFixture audio(AudioBackend::Loopback);
    auto* source = audio.MakeSource("Fountain", AudioFixture::Sine(100.0f, 1.0f));
    source->SetLoop(true);
    source->SetPlayOnAwake(true);
    // The object was already active when the flag was set, so it is switched off and on again to
    // get the enabling that starts the sound.
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->GetGameObject().SetActive(true);
    // Holds without rendering a frame: playback starts within SetActive(true).
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioSource, PitchScalesFrequencyAndSpeed) {
    for (const float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        AudioFixture audio(AudioBackend::Loopback);
        constexpr float tone = 500.0f;
        constexpr float length = 0.5f;
        auto* source = audio.MakeSource("Engine", AudioFixture::Sine(tone, length));
        source->SetPitch(pitch);
        source->Play();
        // Short enough for the fastest case, where the 0.5 s clip at pitch 2 lasts only 0.25 s.
        const std::vector<float> early = audio.Render(0.1f);
        // A sine crosses zero twice per period, hence the halving. At pitch 2 the 500 Hz tone must
        // come out as 1000 Hz, give or take 30.
        EXPECT_NEAR(AudioFixture::CrossingsPerSecond(early, 0) / 2.0f, tone * pitch, tone * pitch * 0.03f);
        // Counts the 0.1 s already rendered. The 3 s cap below ends the loop if the source never
        // stops.
        float played = 0.1f;
        while (source->IsPlaying() && played < 3.0f) {
            audio.Render(1.0f / 60.0f);
            played += 1.0f / 60.0f;
        }
        // Expected lengths are 1 s, 0.5 s and 0.25 s for pitches 0.5, 1 and 2. The end is only
        // noticed at frame boundaries, so two frames of slack are allowed.
        EXPECT_NEAR(played, length / pitch, 2.0f / 60.0f);
    }
}

TEST(AudioSource, ThreeDSoundsFadeWithDistance) {
    struct Case {
        eng::AudioRolloffMode mode;
        float minDistance;
        float maxDistance;
        float distance;
        // The level at `distance` as a share of the level inside the minimum distance, not an
        // absolute level.
        float expected;
    };
    using Mode = eng::AudioRolloffMode;
    // Logarithmic is minimum / distance, with the distance held between minimum and maximum: 2 / 8
    // = 0.25, and at 40 with a maximum of 10 it stays at 1 / 10 = 0.1. Linear falls from 1 at the
    // minimum to 0 at the maximum: (11 - 6) / (11 - 1) = 0.5, and it stays 0 beyond.
    const Case cases[] = {
        {Mode::Logarithmic, 1.0f, 500.0f, 0.5f, 1.0f},  {Mode::Logarithmic, 1.0f, 500.0f, 2.0f, 0.5f},
        {Mode::Logarithmic, 2.0f, 500.0f, 8.0f, 0.25f}, {Mode::Logarithmic, 1.0f, 10.0f, 40.0f, 0.1f},
        {Mode::Linear, 1.0f, 11.0f, 0.5f, 1.0f},        {Mode::Linear, 1.0f, 11.0f, 6.0f, 0.5f},
        {Mode::Linear, 1.0f, 11.0f, 11.0f, 0.0f},       {Mode::Linear, 1.0f, 11.0f, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.mode == Mode::Linear ? "linear " : "logarithmic ")
                                          << c.minDistance << ".." << c.maxDistance << " at " << c.distance);
        AudioFixture audio(AudioBackend::Loopback);
        // The start at 0.5 lies inside every case's minimum distance, so the first measurement is
        // the full level the second is divided by.
        auto* source = audio.MakeSource("Siren", AudioFixture::Sine(400.0f, 1.0f), {0.0f, 0.0f, 0.5f});
        source->SetLoop(true);
        source->SetSpatialBlend(1.0f);
        source->SetRolloffMode(c.mode);
        source->SetMinDistance(c.minDistance);
        source->SetMaxDistance(c.maxDistance);
        source->Play();
        // The sound just after the start, and again just after the move, is thrown away so that
        // each measurement covers a steady level.
        audio.Render(0.05f);
        const float near = AudioFixture::Rms(audio.Render(0.2f), 0);
        // Moves the source straight ahead only, so panning stays the same and the ratio shows
        // distance alone.
        source->GetTransform().SetPosition({0.0f, 0.0f, c.distance});
        audio.Render(0.05f);
        const float far = AudioFixture::Rms(audio.Render(0.2f), 0);
        // Without an audible reference the ratio below would mean nothing.
        ASSERT_GT(near, 0.01f);
        EXPECT_NEAR(far / near, c.expected, 0.02f);
    }
}

TEST(AudioSource, ThreeDSoundsComeFromTheirSide) {
    struct Case {
        const char* what;
        float blend;
        eng::Vector3 position;
        float listenerYaw;
        int louder;
    };
    constexpr int left = 0;
    constexpr int right = 1;
    // Not a channel number: it marks a case where both sides must be equal and must never be
    // passed to Rms().
    constexpr int even = -1;
    // Yaw is in degrees and turns the listener from +Z towards +X. At 90 it faces +X, so a source
    // at +Z is on its left; at 180 it faces -Z, so a source at +X is on its left as well.
    const Case cases[] = {
        {"3D on the right", 1.0f, {3.0f, 0.0f, 0.0f}, 0.0f, right},
        {"3D on the left", 1.0f, {-3.0f, 0.0f, 0.0f}, 0.0f, left},
        {"3D on the right of a listener turned round", 1.0f, {3.0f, 0.0f, 0.0f}, 180.0f, left},
        {"3D ahead of a listener turned right", 1.0f, {0.0f, 0.0f, 3.0f}, 90.0f, left},
        {"2D anywhere", 0.0f, {3.0f, 0.0f, 0.0f}, 0.0f, even},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioFixture audio(AudioBackend::Loopback);
        audio.Listener().GetTransform().SetEulerAngles({0.0f, c.listenerYaw, 0.0f});
        auto* source = audio.MakeSource("Horn", AudioFixture::Sine(400.0f, 1.0f), c.position);
        source->SetLoop(true);
        source->SetSpatialBlend(c.blend);
        // Larger than the distance of 3 in every case, so roll-off does not weaken the sound.
        source->SetMinDistance(5.0f);
        source->Play();
        audio.Render(0.05f);
        const std::vector<float> out = audio.Render(0.2f);
        const float l = AudioFixture::Rms(out, left);
        const float r = AudioFixture::Rms(out, right);
        ASSERT_GT(l + r, 0.01f);
        if (c.louder == even) {
            EXPECT_NEAR(l / r, 1.0f, 0.02f);
        } else {
            const float louder = c.louder == left ? l : r;
            const float quieter = c.louder == left ? r : l;
            // Written as a product because the quieter side may be fully silent, which a quotient
            // could not handle.
            EXPECT_GT(louder, 2.0f * quieter);
        }
    }
}

TEST(AudioSource, GlobalPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioFixture audio(AudioBackend::Loopback);
    // All the clips here last 2 s and the test renders 0.8 s in total, so none of them can end by
    // itself.
    auto* engine = audio.MakeSource("Engine", AudioFixture::Sine(100.0f, 2.0f));
    auto* menu = audio.MakeSource("Menu", AudioFixture::Sine(700.0f, 2.0f));
    menu->SetIgnoreListenerPause(true);
    engine->Play();
    menu->Play();
    audio.Render(0.1f);

    // The pause is set by registry name and lifted below through AudioListener, which shows that
    // both work on the same state.
    ASSERT_EQ(eng::Registry::Instance().Set("Audio.paused", eng::Value::Bool(true)),
              eng::Registry::Status::Ok);
    EXPECT_TRUE(eng::AudioListener::IsPaused());
    const float engineAt = engine->PlaybackTime();
    const float menuAt = menu->PlaybackTime();
    // A sound started during the pause waits for it to end.
    auto* horn = audio.MakeSource("Horn", AudioFixture::Sine(400.0f, 2.0f));
    horn->Play();
    const std::vector<float> paused = audio.Render(0.5f);
    // Exact equality: a held source must not advance by even one frame in the 0.5 s.
    EXPECT_FLOAT_EQ(engine->PlaybackTime(), engineAt);
    EXPECT_FLOAT_EQ(horn->PlaybackTime(), 0.0f);
    EXPECT_NEAR(menu->PlaybackTime() - menuAt, 0.5f, 0.02f);
    EXPECT_NEAR(AudioFixture::CrossingsPerSecond(paused, 0) / 2.0f, 700.0f, 10.0f)
        << "only the menu is heard";
    EXPECT_TRUE(engine->IsPlaying()) << "held by the pause, not stopped";

    eng::AudioListener::SetPause(false);
    audio.Render(0.2f);
    EXPECT_NEAR(engine->PlaybackTime() - engineAt, 0.2f, 0.02f);
    // The horn plays from its beginning once the pause ends, so its time is the 0.2 s just
    // rendered, not 0.7 s.
    EXPECT_NEAR(horn->PlaybackTime(), 0.2f, 0.02f);
}

TEST(AudioSource, MuteAndMasterVolumeSilenceWithoutStopping) {
    struct Case {
        const char* what;
        std::function<void(eng::AudioSource&)> act;
    };
    const Case cases[] = {
        {"muted", [](eng::AudioSource& s) { s.SetMute(true); }},
        {"volume 0", [](eng::AudioSource& s) { s.SetVolume(0.0f); }},
        {"master volume 0", [](eng::AudioSource&) { eng::AudioListener::SetVolume(0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioFixture audio(AudioBackend::Loopback);
        auto* source = audio.MakeSource("Radio", AudioFixture::Sine(300.0f, 2.0f));
        source->Play();
        audio.Render(0.05f);
        c.act(*source);
        audio.Render(0.05f);
        EXPECT_LT(AudioFixture::Rms(audio.Render(0.1f), 0), 1e-4f);
        // Silence must not be taken for the end: the 2 s clip is still running after about 0.2 s.
        EXPECT_TRUE(source->IsPlaying());
    }
}

TEST(VoicePool, ManyOneShotsNeverExhaustThePool) {
    AudioFixture audio(AudioBackend::Loopback);
    eng::AudioSystem& system = eng::AudioSystem::Instance();
    auto* music = audio.MakeSource("Music", AudioFixture::Sine(200.0f, 1.0f));
    music->SetLoop(true);
    // Lower numbers matter more, so 0 protects the loop when shots have to take over voices.
    music->SetPriority(0);
    music->Play();
    auto* gun = audio.MakeSource("Gun", nullptr);
    const auto shot = eng::SoundBank::Get("Explosion");
    // Four shots for every rendered frame, 200 shots in 50 frames (about 0.83 s), ask for voices
    // faster than they come free.
    for (int i = 0; i < 200; ++i) {
        gun->PlayOneShot(shot);
        EXPECT_LE(system.BusyVoiceCount(), system.VoiceCount());
        if (i % 4 == 0) {
            audio.Render(1.0f / 60.0f);
        }
    }
    // Makes sure the pool really is full; otherwise the late shot below would simply take a free
    // voice.
    EXPECT_EQ(system.BusyVoiceCount(), system.VoiceCount());
    // The newest shot has a voice even with the pool full, and the important loop kept its own.
    auto* late = audio.MakeSource("Late", nullptr);
    late->PlayOneShot(shot);
    EXPECT_TRUE(late->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());

    // Long enough for even the newest shot to end, which leaves only the looping music.
    audio.Render(shot->Length() + 0.1f);
    EXPECT_EQ(system.BusyVoiceCount(), 1);
    EXPECT_TRUE(music->IsPlaying());
}

TEST(VoicePool, AFullPoolTurnsAwayLessImportantSoundsAndStealsTheQuietest) {
    AudioFixture audio(AudioBackend::Loopback);
    eng::AudioSystem& system = eng::AudioSystem::Instance();
    const auto tone = AudioFixture::Sine(200.0f, 1.0f);
    std::vector<eng::AudioSource*> held;
    for (int i = 0; i < system.VoiceCount(); ++i) {
        auto* source = audio.MakeSource("Held", tone);
        // Equal priorities leave volume as the only thing that sets one held source apart from the
        // others.
        source->SetPriority(50);
        // The first one is the quietest.
        source->SetVolume(i == 0 ? 0.1f : 0.8f);
        source->Play();
        held.push_back(source);
    }
    ASSERT_EQ(system.BusyVoiceCount(), system.VoiceCount());

    auto* minor = audio.MakeSource("Minor", tone);
    minor->SetPriority(200);
    // Priority 200 matters less than the 50 of every held source, so no voice is taken and the
    // source stays stopped.
    minor->Play();
    EXPECT_FALSE(minor->IsPlaying());

    auto* major = audio.MakeSource("Major", tone);
    major->SetPriority(10);
    major->Play();
    EXPECT_TRUE(major->IsPlaying());
    // No sound is rendered in this test, so the quietest source cannot have ended by itself: its
    // voice went to the major one.
    EXPECT_FALSE(held[0]->IsPlaying());
    for (std::size_t i = 1; i < held.size(); ++i) {
        EXPECT_TRUE(held[i]->IsPlaying());
    }
}

namespace {

/// Moves its object at a constant velocity every frame.
class Mover : public eng::Component {
public:
    // In units per second; Update() scales it by the frame's length.
    eng::Vector3 velocity;
    void Update() override {
        GetTransform().SetPosition(GetTransform().Position() + velocity * eng::Time::DeltaTime());
    }
};

} // namespace

TEST(AudioSource, DopplerShiftFollowsApproachAndRetreatOnlyWhenAskedFor) {
    struct Case {
        const char* what;
        // Positive when the source comes nearer, negative when it moves away.
        float speedTowardsListener;
        float dopplerLevel;
        float expectedFactor;
    };
    // The speed of sound in metres per second. Case speeds are fractions of it, so the expected
    // factor is 1 / (1 - level * fraction): 1 / 0.9 for a tenth at full strength, 1 / 0.95 at half
    // strength.
    constexpr float c = 343.0f;
    const Case cases[] = {
        {"approaching", 0.1f * c, 1.0f, 1.0f / 0.9f},
        {"retreating", -0.1f * c, 1.0f, 1.0f / 1.1f},
        {"approaching, half strength", 0.1f * c, 0.5f, 1.0f / 0.95f},
        {"approaching with the shift off", 0.1f * c, 0.0f, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AudioFixture audio(AudioBackend::Loopback);
        constexpr float tone = 600.0f;
        // At 34.3 units per second for 0.4 s the source moves about 14 units, so it never reaches
        // or passes the listener.
        auto* source = audio.MakeSource("Police", AudioFixture::Sine(tone, 1.0f), {0.0f, 0.0f, 100.0f});
        source->SetLoop(true);
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(500.0f);
        source->SetDopplerLevel(k.dopplerLevel);
        // The source lies on the +Z side of the listener, so moving towards it means a negative z
        // velocity.
        source->GetGameObject().AddComponent<Mover>()->velocity = {0.0f, 0.0f, -k.speedTowardsListener};
        source->Play();
        audio.Render(0.1f);
        const float heard = AudioFixture::CrossingsPerSecond(audio.Render(0.3f), 0) / 2.0f;
        // The tolerance is well below the smallest shift tested, about 0.053 at half strength, so
        // an unshifted tone cannot pass for a shifted one.
        EXPECT_NEAR(heard / tone, k.expectedFactor, 0.01f);
    }
}

TEST(AudioSource, RegistryNamesReadAndDriveSources) {
    AudioFixture audio(AudioBackend::Loopback);
    eng::Registry& registry = eng::Registry::Instance();
    auto* source = audio.MakeSource("Engine Sound", AudioFixture::Sine(100.0f, 1.0f));
    source->SetLoop(true);
    eng::Value value;
    ASSERT_EQ(registry.Get("Engine Sound.playing", value), eng::Registry::Status::Ok);
    EXPECT_FALSE(value.b);
    source->Play();
    ASSERT_EQ(registry.Get("Engine Sound.playing", value), eng::Registry::Status::Ok);
    EXPECT_TRUE(value.b);
    ASSERT_EQ(registry.Get("Audio.voices", value), eng::Registry::Status::Ok);
    EXPECT_EQ(value.i, 1);

    ASSERT_EQ(registry.Set("Engine Sound.pitch", eng::Value::Float(1.5)), eng::Registry::Status::Ok);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    ASSERT_EQ(registry.Set("Engine Sound.volume", eng::Value::Float(2.0)), eng::Registry::Status::Ok);
    // The registry accepts 2.0 with Ok, but the source holds its volume to at most 1.
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(registry.Get("Listener.pitch", value), eng::Registry::Status::UnknownName);
}

// A clip made on demand is not made until it is needed, is made once, and sounds as a clip made at once:
// played through the mixer both give the same tone at the same level.
TEST(AudioClip, OnDemandClipIsMadeOnceWhenFirstNeededAndSoundsTheSame) {
    int made = 0;
    const auto tone = AudioFixture::Sine(440.0f, 0.5f);
    const auto later = eng::AudioClip::CreateOnDemand(
        "Later",
        [&] {
            ++made;
            // Hands over the very samples of the reference clip, so any difference in sound would
            // come from the on-demand path.
            return tone->Samples();
        },
        AudioFixture::cRate);
    EXPECT_EQ(made, 0);
    std::vector<float> sounds[2];
    for (int k = 0; k < 2; ++k) {
        AudioFixture audio(AudioBackend::Loopback);
        auto* source = audio.MakeSource("Tone", k == 0 ? tone : later);
        // Checked on both rounds: giving the clip to a source does not make it yet, only playing
        // it does.
        EXPECT_EQ(made, 0);
        source->Play();
        sounds[k] = audio.Render(0.3f);
    }
    EXPECT_EQ(made, 1);
    EXPECT_NEAR(later->Length(), 0.5f, 1e-4f);
    EXPECT_EQ(later->Samples(), tone->Samples());
    // Reading the length and the samples afterwards uses what was made for playback and does not
    // run the function again.
    EXPECT_EQ(made, 1);
    // Rules out that the comparisons below merely match two silences.
    EXPECT_GT(AudioFixture::Rms(sounds[1], 0), 0.1f);
    EXPECT_NEAR(AudioFixture::Rms(sounds[1], 0), AudioFixture::Rms(sounds[0], 0), 1e-3f);
    // Crossings are twice the frequency, so 20 per second allows a difference of 10 Hz.
    EXPECT_NEAR(AudioFixture::CrossingsPerSecond(sounds[1], 0),
                AudioFixture::CrossingsPerSecond(sounds[0], 0), 20.0f);
}
