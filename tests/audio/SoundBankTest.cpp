// The synthesised sounds: present, audible, within full scale, clean at the ends, seamless when looped.
#include "engine/audio/SoundBank.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Helper functions boil a clip's samples down to single figures: peak and RMS level, the step
// across a loop's join, brightness and the share of late energy. The tests fetch clips from
// SoundBank by name and hold those figures against fixed bounds or against each other. The tests
// that sweep the bank walk SoundBank::Names(), while the first test has its own fixed list, so a
// sound missing from the bank shows up there. The join measure is itself tried out on generated
// sine tones whose answer is known.
struct Level {
    float peak = 0.0f;
    float rms = 0.0f;
};

// Squares are summed in double so that thousands of small terms don't lose precision. An empty
// vector gives zero for both figures.
Level Measure(const std::vector<float>& s) {
    Level level;
    double sum = 0.0;
    for (float v : s) {
        level.peak = std::max(level.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
    }
    // Without the empty check the division would be 0/0 and the level NaN.
    level.rms = s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return level;
}

/// The step from the last sample back to the first against the steps inside the clip: a seamless loop's
/// seam is an ordinary step, a cut one stands out.
struct Join {
    float seam = 0.0f;
    float typicalLargeStep = 0.0f;
};

// Needs at least two samples: with fewer there is no inner step to index, and an empty vector has
// no front or back.
Join MeasureJoin(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // The 99th percentile stands in for the largest step, so a few stray jumps inside the clip
    // can't excuse a bad seam. With 1000 samples there are 999 steps and the index is 999 * 99 /
    // 100 = 989, leaving nine larger steps above it.
    return {std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]};
}

/// Mean step over mean level: how much high-frequency content a sound has.
float Brightness(const std::vector<float>& s) {
    // Both sums start at sample 1 and so have the same number of terms, which makes their ratio
    // the ratio of the means. Scaling the clip scales both sums alike, so loudness drops out of
    // the comparison.
    double steps = 0.0;
    double level = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps += std::abs(s[i] - s[i - 1]);
        level += std::abs(s[i]);
    }
    return static_cast<float>(steps / level);
}

/// Share of the energy after the first 0.15 s: how long the sound rings on.
float TailShare(const std::vector<float>& s, int frequency) {
    // At 44100 samples per second the split falls at sample 6615. A clip shorter than that has no
    // late part and its share is 0.
    const std::size_t split = static_cast<std::size_t>(0.15f * static_cast<float>(frequency));
    double early = 0.0;
    double late = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        (i < split ? early : late) += static_cast<double>(s[i]) * s[i];
    }
    return static_cast<float>(late / (early + late));
}

// The length is truncated to whole samples: 1.0011 s at 44100 gives 44148.
std::vector<float> Tone(float frequency, float seconds, int rate) {
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = std::sin(6.2831853f * frequency * static_cast<float>(i) / static_cast<float>(rate));
    }
    return s;
}

} // namespace

TEST(SoundBank, HasEverySoundTheGameAsksFor) {
    for (const char* name :
         {"Click",         "Pistol",     "M4",        "AK",       "Reload",    "Empty",   "Explosion",
          "CarEngine",     "Helicopter", "TyreSkid",  "DoorOpen", "DoorClose", "Coin",    "MissionComplete",
          "MissionFailed", "Footstep",   "BulletHit", "Horn",     "Crash",     "Landing", "ClockTick"}) {
        SCOPED_TRACE(name);
        const auto clip = eng::SoundBank::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Frequency(), eng::SoundBank::cFrequency);
    }
    EXPECT_EQ(eng::SoundBank::Get("NoSuchSound"), nullptr);
    EXPECT_EQ(eng::SoundBank::Get("Pistol"), eng::SoundBank::Get("Pistol"));
}

TEST(SoundBank, EverySoundIsAudibleWithinFullScaleAndCleanAtItsEnds) {
    for (const std::string& name : eng::SoundBank::Names()) {
        SCOPED_TRACE(name);
        const auto clip = eng::SoundBank::Get(name);
        ASSERT_NE(clip, nullptr);
        const std::vector<float>& s = clip->Samples();
        const Level level = Measure(s);
        EXPECT_LE(level.peak, 1.0f);
        EXPECT_GT(level.peak, 0.3f);
        EXPECT_GT(level.rms, 0.02f);
        EXPECT_GT(clip->Length(), 0.03f);
        // Effects are short; music is a loop of a few bars.
        EXPECT_LT(clip->Length(), eng::SoundBank::IsMusic(name) ? 30.0f : 3.0f);
        if (eng::SoundBank::IsLoop(name)) {
            const Join join = MeasureJoin(s);
            EXPECT_LE(join.seam, join.typicalLargeStep) << "the loop jumps where it wraps";
        } else {
            EXPECT_LT(std::abs(s.front()), 1e-3f) << "clicks on start";
            EXPECT_LT(std::abs(s.back()), 1e-3f) << "clicks on end";
        }
    }
}

TEST(SoundBank, LoopJoinMeasureTellsAJoinFromACut) {
    struct Case {
        const char* what;
        float seconds;
        bool seamless;
    };
    // 440 Hz fits 440 whole cycles in 1 s; in 1.0011 s the wave is cut part-way through a cycle.
    for (const Case& c : {Case{"whole cycles", 1.0f, true}, Case{"cut cycle", 1.0011f, false}}) {
        SCOPED_TRACE(c.what);
        // The whole-cycle tone wraps with a step of about 0.06, like its steepest inner steps. The
        // cut tone ends near 0.19 and drops back to 0, about three times as far.
        const Join join = MeasureJoin(Tone(440.0f, c.seconds, 44100));
        EXPECT_EQ(join.seam <= join.typicalLargeStep, c.seamless);
    }
}

TEST(SoundBank, SoundsAreTheSameEveryTimeAndDifferentFromEachOther) {
    const auto& names = eng::SoundBank::Names();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Exact float equality, so synthesis has to be deterministic, including any noise in it.
        EXPECT_EQ(eng::SoundBank::Synthesise(name)->Samples(), eng::SoundBank::Get(name)->Samples());
    }
    for (std::size_t a = 0; a < names.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a sound with itself.
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            EXPECT_NE(eng::SoundBank::Get(names[a])->Samples(), eng::SoundBank::Get(names[b])->Samples())
                << names[a] << " and " << names[b];
        }
    }
}

TEST(SoundBank, RiflesAndPistolSoundApart) {
    // Plain auto drops any reference, so these are copies that don't depend on the clips staying
    // alive.
    const auto pistol = eng::SoundBank::Get("Pistol")->Samples();
    const auto m4 = eng::SoundBank::Get("M4")->Samples();
    const auto ak = eng::SoundBank::Get("AK")->Samples();
    // The M4 cracks brightest, the AK is the darkest and rings on longest.
    EXPECT_GT(Brightness(m4), Brightness(pistol));
    EXPECT_GT(Brightness(pistol), Brightness(ak));
    const int rate = eng::SoundBank::cFrequency;
    EXPECT_GT(TailShare(ak, rate), TailShare(pistol, rate));
    EXPECT_GT(TailShare(ak, rate), TailShare(m4, rate));
}

// Music made a slice a call comes out sample for sample as made in one go, over many calls (each one short),
// and a Get part-way through finishes it with the same samples; other sounds come at the first call.
// The bank's clips live for the process, so this holds for songs not yet made in it (ctest runs each test
// on its own).
TEST(SoundBank, MusicMadeInSlicesIsTheSameAsMadeWhole) {
    for (const std::string& name : eng::SoundBank::Names()) {
        SCOPED_TRACE(name);
        const std::vector<float> whole = eng::SoundBank::Synthesise(name)->Samples();
        if (!eng::SoundBank::IsMusic(name)) {
            const auto clip = eng::SoundBank::GetInSlices(name);
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->Samples(), whole);
            continue;
        }
        const bool cutShort = name == "Radio2";
        int calls = 0;
        std::shared_ptr<eng::AudioClip> clip;
        while (clip == nullptr && calls < 1000) {
            ++calls;
            clip = cutShort && calls == 5 ? eng::SoundBank::Get(name) : eng::SoundBank::GetInSlices(name);
        }
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(calls, 5);
        EXPECT_LE(calls, 200);
        EXPECT_EQ(clip->Samples(), whole);
        EXPECT_EQ(eng::SoundBank::Get(name), clip);
        EXPECT_EQ(eng::SoundBank::GetInSlices(name), clip);
    }
}
