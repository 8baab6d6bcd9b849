#include "engine/audio/SoundBank.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

namespace eng {

namespace {

constexpr float cRate = static_cast<float>(SoundBank::cFrequency);
constexpr float cTwoPi = 6.283185307f;

using Samples = std::vector<float>;

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * cRate));
}

float TimeOf(std::size_t index) {
    return static_cast<float>(index) / cRate;
}

/// White noise in [-1, 1] from a fixed seed (xorshift; the same on every platform).
class Noise {
public:
    explicit Noise(uint32_t seed) : mState(seed != 0 ? seed : 1u) {}
    float Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<float>(mState) / 2147483648.0f - 1.0f;
    }
    /// Uniform in [0, 1].
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t mState;
};

/// One-pole low-pass; `cutoff` in hertz may change per sample.
class LowPass {
public:
    explicit LowPass(float cutoff) { SetCutoff(cutoff); }
    void SetCutoff(float cutoff) { mA = 1.0f - std::exp(-cTwoPi * cutoff / cRate); }
    float operator()(float x) { return mY += mA * (x - mY); }

private:
    float mA = 0.0f;
    float mY = 0.0f;
};

/// Two-pole resonator (band-pass, unity peak gain): rings at `frequency` for sharper Q.
class Resonator {
public:
    Resonator(float frequency, float q) {
        const float w = cTwoPi * frequency / cRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        mB0 = alpha / a0;
        mA1 = -2.0f * std::cos(w) / a0;
        mA2 = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = mB0 * (x - mX2) - mA1 * mY1 - mA2 * mY2;
        mX2 = mX1;
        mX1 = x;
        mY2 = mY1;
        mY1 = y;
        return y;
    }

private:
    float mB0 = 0.0f, mA1 = 0.0f, mA2 = 0.0f;
    float mX1 = 0.0f, mX2 = 0.0f, mY1 = 0.0f, mY2 = 0.0f;
};

/// Linear attack to 1 over `attack` seconds, then exponential decay with time constant `decay`.
float Envelope(float t, float attack, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

/// A sine whose frequency glides exponentially from `from` to `to` with time constant `glide`; returns
/// the sample at time t (phase integrated in closed form so that it is exact at any t).
float Glide(float t, float from, float to, float glide) {
    const float phase = to * t + (from - to) * glide * (1.0f - std::exp(-t / glide));
    return std::sin(cTwoPi * phase);
}

/// A metallic tick at `at` seconds: a ringing tone plus a very short noise burst.
void AddClick(Samples& s, float at, float frequency, float decay, float amplitude, uint32_t seed) {
    Noise noise(seed);
    Resonator ring(frequency, 12.0f);
    const std::size_t start = SampleCount(at);
    const std::size_t count = std::min(s.size(), start + SampleCount(decay * 8.0f));
    for (std::size_t i = start; i < count; ++i) {
        const float t = TimeOf(i - start);
        const float burst = noise.Next() * Envelope(t, 0.0003f, 0.0015f);
        s[i] += amplitude * (0.6f * std::sin(cTwoPi * frequency * t) * Envelope(t, 0.0005f, decay) +
                             ring(burst) * 2.0f + 0.4f * burst);
    }
}

/// A dull knock at `at` seconds: a falling low tone plus low-passed noise.
void AddThud(Samples& s, float at, float from, float to, float decay, float amplitude, uint32_t seed) {
    Noise noise(seed);
    LowPass low(500.0f);
    const std::size_t start = SampleCount(at);
    const std::size_t count = std::min(s.size(), start + SampleCount(decay * 8.0f));
    for (std::size_t i = start; i < count; ++i) {
        const float t = TimeOf(i - start);
        s[i] +=
            amplitude * Envelope(t, 0.002f, decay) * (Glide(t, from, to, decay) + 1.5f * low(noise.Next()));
    }
}

/// Scales the peak to `peak` and fades the ends with half-cosines so that the clip starts and ends at 0.
void FinishOneShot(Samples& s, float peak, float fadeIn, float fadeOut) {
    float largest = 0.0f;
    for (float v : s) {
        largest = std::max(largest, std::abs(v));
    }
    const float scale = largest > 0.0f ? peak / largest : 0.0f;
    const std::size_t in = std::max<std::size_t>(SampleCount(fadeIn), 2);
    const std::size_t out = std::max<std::size_t>(SampleCount(fadeOut), 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float gain = scale;
        if (i < in) {
            gain *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(in));
        }
        const std::size_t fromEnd = s.size() - 1 - i;
        if (fromEnd < out) {
            gain *=
                0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(fromEnd) / static_cast<float>(out));
        }
        s[i] *= gain;
    }
}

/// `s` holds a loop of `length` samples followed by `tail` more of the same process; the tail is faded into
/// the head so that the last sample runs on into the first, then dropped. Peak scaled to `peak`.
void FinishLoop(Samples& s, std::size_t length, float peak) {
    const std::size_t tail = s.size() - length;
    for (std::size_t i = 0; i < tail; ++i) {
        // Equal-gain weights: the periodic parts are the same in head and tail and must not swell.
        const float w = static_cast<float>(i) / static_cast<float>(tail);
        s[i] = s[i] * w + s[length + i] * (1.0f - w);
    }
    s.resize(length);
    float largest = 0.0f;
    for (float v : s) {
        largest = std::max(largest, std::abs(v));
    }
    const float scale = largest > 0.0f ? peak / largest : 0.0f;
    for (float& v : s) {
        v *= scale;
    }
}

struct GunshotShape {
    float length;
    float bodyCutoff;
    float bodyDecay;
    float thumpFrom;
    float thumpTo;
    float thumpDecay;
    float tailDecay;
    float mechanism;
    uint32_t seed;
};

/// A shot: a bright crack, a noisy muzzle blast, a low thump and a short room tail, plus the action's tick.
Samples Gunshot(const GunshotShape& g) {
    Samples s(SampleCount(g.length));
    Noise noise(g.seed);
    LowPass crackLow(7000.0f);
    LowPass bodyLow(g.bodyCutoff);
    LowPass bodyLow2(g.bodyCutoff);
    LowPass tailLow(900.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        const float crack = (n - crackLow(n)) * Envelope(t, 0.0002f, 0.004f);
        const float body = bodyLow2(bodyLow(n)) * Envelope(t, 0.0008f, g.bodyDecay) * 3.0f;
        const float thump =
            Glide(t, g.thumpFrom, g.thumpTo, g.thumpDecay) * Envelope(t, 0.001f, g.thumpDecay);
        const float tail = tailLow(n) * Envelope(t, 0.01f, g.tailDecay) * 0.8f;
        s[i] = 0.8f * crack + body + 0.9f * thump + tail;
    }
    AddClick(s, 0.0f, g.mechanism, 0.015f, 0.15f, g.seed + 1);
    FinishOneShot(s, 0.95f, 0.0005f, 0.03f);
    return s;
}

Samples Click() {
    Samples s(SampleCount(0.05f));
    AddClick(s, 0.0f, 1800.0f, 0.006f, 1.0f, 11);
    FinishOneShot(s, 0.5f, 0.0005f, 0.01f);
    return s;
}

Samples Pistol() {
    return Gunshot({0.45f, 2500.0f, 0.03f, 180.0f, 70.0f, 0.05f, 0.12f, 2600.0f, 21});
}

Samples M4() {
    return Gunshot({0.5f, 4500.0f, 0.018f, 240.0f, 95.0f, 0.035f, 0.1f, 3400.0f, 31});
}

Samples AK() {
    return Gunshot({0.7f, 1400.0f, 0.05f, 130.0f, 48.0f, 0.08f, 0.2f, 1900.0f, 41});
}

Samples Reload() {
    Samples s(SampleCount(1.0f));
    // Magazine catch, the magazine sliding out and in, the seat, then the bolt back and forward.
    AddClick(s, 0.03f, 2900.0f, 0.01f, 0.7f, 51);
    Noise noise(52);
    Resonator scrape(1600.0f, 2.0f);
    for (std::size_t i = SampleCount(0.1f); i < SampleCount(0.45f); ++i) {
        const float t = TimeOf(i) - 0.1f;
        const float envelope = std::sin(3.14159265f * t / 0.35f);
        s[i] += 0.5f * envelope * envelope * scrape(noise.Next());
    }
    AddThud(s, 0.55f, 260.0f, 140.0f, 0.03f, 0.6f, 53);
    AddClick(s, 0.555f, 2300.0f, 0.012f, 0.8f, 54);
    AddClick(s, 0.78f, 3100.0f, 0.01f, 0.9f, 55);
    AddClick(s, 0.85f, 2500.0f, 0.014f, 1.0f, 56);
    FinishOneShot(s, 0.8f, 0.001f, 0.02f);
    return s;
}

Samples Empty() {
    Samples s(SampleCount(0.15f));
    AddClick(s, 0.002f, 4200.0f, 0.008f, 1.0f, 61);
    AddClick(s, 0.03f, 2600.0f, 0.006f, 0.4f, 62);
    FinishOneShot(s, 0.6f, 0.0005f, 0.02f);
    return s;
}

Samples Explosion() {
    Samples s(SampleCount(2.5f));
    Noise noise(71);
    LowPass sweep(3000.0f);
    LowPass sweep2(3000.0f);
    LowPass rumble(120.0f);
    Resonator debris(900.0f, 3.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float cutoff = 180.0f + 3200.0f * std::exp(-t / 0.25f);
        sweep.SetCutoff(cutoff);
        sweep2.SetCutoff(cutoff);
        const float n = noise.Next();
        const float blast = sweep2(sweep(n)) * Envelope(t, 0.004f, 0.55f) * 2.5f;
        const float boom = Glide(t, 75.0f, 28.0f, 0.3f) * Envelope(t, 0.003f, 0.4f);
        const float roll = rumble(noise.Next()) * Envelope(t, 0.05f, 0.9f) * 6.0f;
        // Sparse crackle of debris in the first second.
        const float spark = noise.Unit() > 0.9985f ? noise.Next() * Envelope(t, 0.0f, 0.5f) : 0.0f;
        s[i] = blast + boom + roll + 3.0f * debris(spark);
    }
    FinishOneShot(s, 0.95f, 0.001f, 0.3f);
    return s;
}

Samples CarEngine() {
    // A 1 s loop: every tone is a whole number of hertz, so it repeats exactly; the noise is cross-faded.
    const std::size_t length = SampleCount(1.0f);
    const std::size_t tail = SampleCount(0.1f);
    Samples s(length + tail);
    Noise noise(81);
    LowPass rough(400.0f);
    constexpr float firing = 45.0f;
    const float phases[] = {0.0f, 1.3f, 2.1f, 0.7f, 2.9f, 1.8f, 0.4f, 2.5f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float tone = 0.0f;
        for (int k = 1; k <= 8; ++k) {
            tone +=
                std::sin(cTwoPi * firing * static_cast<float>(k) * t + phases[k - 1]) / static_cast<float>(k);
        }
        const float pulse = 0.55f + 0.45f * std::cos(cTwoPi * firing * t);
        s[i] = tone + 1.2f * rough(noise.Next()) * pulse * 4.0f;
    }
    FinishLoop(s, length, 0.7f);
    return s;
}

Samples Helicopter() {
    // A 2 s loop of 24 blade passes with a turbine whine; whole cycles throughout.
    const std::size_t length = SampleCount(2.0f);
    const std::size_t tail = SampleCount(0.15f);
    Samples s(length + tail);
    Noise noise(91);
    LowPass chop(700.0f);
    LowPass chop2(700.0f);
    constexpr float bladeRate = 12.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float beat = bladeRate * t - std::floor(bladeRate * t);
        // Each blade pass swells in over a few milliseconds; a sudden onset would click 24 times a loop.
        const float whop = (1.0f - std::exp(-beat / 0.012f)) * std::exp(-beat / 0.12f);
        const float body = std::sin(cTwoPi * 62.0f * t) * whop;
        const float wash = chop2(chop(noise.Next())) * (0.35f + whop) * 5.0f;
        const float whine = 0.08f * std::sin(cTwoPi * 1500.0f * t + 0.6f * std::sin(cTwoPi * 0.5f * t));
        s[i] = body + wash + whine;
    }
    FinishLoop(s, length, 0.75f);
    return s;
}

Samples TyreSkid() {
    // A 1.5 s loop: a wavering squeal over hiss; vibrato and wobble rates fit whole cycles in the loop.
    const std::size_t length = SampleCount(1.5f);
    const std::size_t tail = SampleCount(0.1f);
    Samples s(length + tail);
    Noise noise(101);
    Resonator hiss(2600.0f, 1.5f);
    Resonator squeal(1100.0f, 6.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float phase = 1100.0f * t + (40.0f / (cTwoPi * 2.0f)) * std::sin(cTwoPi * 2.0f * t);
        const float wobble = 0.75f + 0.25f * std::sin(cTwoPi * 6.0f * t);
        const float n = noise.Next();
        s[i] = wobble * (0.6f * std::sin(cTwoPi * phase) + 0.2f * std::sin(cTwoPi * 2.0f * phase)) +
               0.9f * hiss(n) + 0.5f * squeal(n) * wobble;
    }
    FinishLoop(s, length, 0.6f);
    return s;
}

/// Creaking hinge from `from` to `to` seconds: stick-slip ticks speeding up, ringing a wooden resonance.
void AddCreak(Samples& s, float from, float to, float amplitude, uint32_t seed) {
    Noise noise(seed);
    Resonator wood(950.0f, 9.0f);
    Resonator wood2(1900.0f, 12.0f);
    float next = from;
    for (std::size_t i = SampleCount(from); i < std::min(s.size(), SampleCount(to + 0.05f)); ++i) {
        const float t = TimeOf(i);
        float impulse = 0.0f;
        if (t >= next && t < to) {
            const float progress = (t - from) / (to - from);
            // Narrow resonators pass little of a single-sample tick; the tick is made strong to match.
            impulse = 12.0f;
            next = t + 1.0f / (45.0f + 70.0f * progress) * (0.85f + 0.3f * noise.Unit());
        }
        const float envelope = std::sin(3.14159265f * std::clamp((t - from) / (to - from), 0.0f, 1.0f));
        s[i] += amplitude * envelope * (wood(impulse) + 0.5f * wood2(impulse));
    }
}

Samples DoorOpen() {
    Samples s(SampleCount(0.75f));
    AddClick(s, 0.01f, 2200.0f, 0.01f, 0.8f, 111);
    AddThud(s, 0.07f, 180.0f, 120.0f, 0.035f, 0.6f, 112);
    AddCreak(s, 0.15f, 0.62f, 1.5f, 113);
    FinishOneShot(s, 0.8f, 0.001f, 0.05f);
    return s;
}

Samples DoorClose() {
    Samples s(SampleCount(0.6f));
    AddThud(s, 0.01f, 95.0f, 55.0f, 0.08f, 1.0f, 121);
    AddClick(s, 0.045f, 2800.0f, 0.01f, 0.35f, 122);
    AddClick(s, 0.07f, 2300.0f, 0.012f, 0.3f, 123);
    AddThud(s, 0.09f, 300.0f, 200.0f, 0.02f, 0.2f, 124);
    FinishOneShot(s, 0.9f, 0.001f, 0.08f);
    return s;
}

/// A soft bell-like note: sine with a little third and fifth harmonic, struck at `at`.
void AddNote(Samples& s, float at, float frequency, float hold, float decay, float amplitude) {
    const std::size_t start = SampleCount(at);
    const std::size_t end = std::min(s.size(), start + SampleCount(hold + decay * 6.0f));
    for (std::size_t i = start; i < end; ++i) {
        const float t = TimeOf(i - start);
        const float envelope = t < 0.008f ? t / 0.008f : (t < hold ? 1.0f : std::exp(-(t - hold) / decay));
        const float x = cTwoPi * frequency * t;
        s[i] +=
            amplitude * envelope * (std::sin(x) + 0.25f * std::sin(3.0f * x) + 0.08f * std::sin(5.0f * x));
    }
}

Samples Coin() {
    Samples s(SampleCount(0.6f));
    AddNote(s, 0.0f, 987.77f, 0.07f, 0.01f, 0.8f);
    AddNote(s, 0.075f, 1318.51f, 0.02f, 0.12f, 1.0f);
    FinishOneShot(s, 0.7f, 0.001f, 0.05f);
    return s;
}

Samples MissionComplete() {
    Samples s(SampleCount(1.9f));
    AddNote(s, 0.0f, 523.25f, 0.12f, 0.05f, 0.7f);
    AddNote(s, 0.15f, 659.25f, 0.12f, 0.05f, 0.7f);
    AddNote(s, 0.3f, 783.99f, 0.12f, 0.05f, 0.7f);
    AddNote(s, 0.45f, 1046.5f, 0.6f, 0.3f, 0.8f);
    AddNote(s, 0.45f, 659.25f, 0.6f, 0.3f, 0.35f);
    AddNote(s, 0.45f, 783.99f, 0.6f, 0.3f, 0.35f);
    FinishOneShot(s, 0.8f, 0.001f, 0.15f);
    return s;
}

Samples ClockTick() {
    // A dry wooden tick with a short high tone on top, clear over traffic without being harsh.
    Samples s(SampleCount(0.14f));
    AddClick(s, 0.0f, 1500.0f, 0.012f, 1.0f, 71);
    AddNote(s, 0.0f, 1760.0f, 0.015f, 0.02f, 0.5f);
    FinishOneShot(s, 0.8f, 0.0005f, 0.03f);
    return s;
}

Samples MissionFailed() {
    // Three falling brassy notes and a long sagging last one.
    Samples s(SampleCount(1.9f));
    const float starts[] = {0.0f, 0.28f, 0.56f, 0.84f};
    const float pitches[] = {392.0f, 369.99f, 349.23f, 329.63f};
    const float holds[] = {0.22f, 0.22f, 0.22f, 0.8f};
    LowPass brass(1800.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float v = 0.0f;
        for (int n = 0; n < 4; ++n) {
            const float local = t - starts[n];
            if (local < 0.0f || local > holds[n] + 0.3f) {
                continue;
            }
            const float envelope = local < 0.02f
                                       ? local / 0.02f
                                       : (local < holds[n] ? 1.0f : std::exp(-(local - holds[n]) / 0.07f));
            // The last note sags a semitone and wavers.
            const float sag = n == 3 ? 1.0f - 0.06f * std::min(local / 0.8f, 1.0f) : 1.0f;
            const float vibrato = n == 3 ? 0.004f * std::sin(cTwoPi * 5.0f * local) : 0.0f;
            const float x = cTwoPi * pitches[n] * local * sag * (1.0f + vibrato);
            for (int k = 1; k <= 6; ++k) {
                v += envelope * std::sin(static_cast<float>(k) * x) / static_cast<float>(k);
            }
        }
        s[i] = brass(v);
    }
    FinishOneShot(s, 0.8f, 0.001f, 0.1f);
    return s;
}

Samples Footstep() {
    Samples s(SampleCount(0.18f));
    AddThud(s, 0.0f, 110.0f, 70.0f, 0.025f, 1.0f, 131);
    Noise noise(132);
    Resonator grit(3500.0f, 1.0f);
    for (std::size_t i = SampleCount(0.008f); i < SampleCount(0.06f); ++i) {
        const float t = TimeOf(i) - 0.008f;
        s[i] += 0.25f * grit(noise.Next()) * Envelope(t, 0.002f, 0.012f);
    }
    FinishOneShot(s, 0.6f, 0.001f, 0.03f);
    return s;
}

Samples Landing() {
    Samples s(SampleCount(0.4f));
    AddThud(s, 0.0f, 80.0f, 45.0f, 0.07f, 1.0f, 141);
    AddThud(s, 0.05f, 120.0f, 80.0f, 0.03f, 0.4f, 142);
    FinishOneShot(s, 0.8f, 0.001f, 0.05f);
    return s;
}

Samples BulletHit() {
    // The smack of the impact, then the plate ringing at inharmonic partials.
    Samples s(SampleCount(0.45f));
    Noise noise(151);
    const float partials[] = {2310.0f, 3570.0f, 4890.0f, 6230.0f};
    const float decays[] = {0.14f, 0.09f, 0.06f, 0.04f};
    const float levels[] = {1.0f, 0.7f, 0.5f, 0.35f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float ring = 0.0f;
        for (int k = 0; k < 4; ++k) {
            ring += levels[k] * std::sin(cTwoPi * partials[k] * t) * Envelope(t, 0.0005f, decays[k]);
        }
        s[i] = 0.35f * ring + 1.2f * noise.Next() * Envelope(t, 0.0002f, 0.003f);
    }
    FinishOneShot(s, 0.85f, 0.0005f, 0.03f);
    return s;
}

Samples Horn() {
    // Two reedy tones a major third apart, the classic car horn.
    Samples s(SampleCount(0.7f));
    LowPass tone(2800.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float a = std::tanh(3.0f * std::sin(cTwoPi * 415.0f * t));
        const float b = std::tanh(3.0f * std::sin(cTwoPi * 523.0f * t));
        s[i] = tone(a + b);
    }
    FinishOneShot(s, 0.8f, 0.015f, 0.04f);
    return s;
}

Samples Crash() {
    // A heavy hit, a crunch of bent metal and glass bits falling after it.
    Samples s(SampleCount(1.4f));
    Noise noise(161);
    LowPass hit(2500.0f);
    Resonator metal[] = {{430.0f, 15.0f}, {1170.0f, 20.0f}, {2250.0f, 25.0f}, {3400.0f, 25.0f}};
    Resonator glass[] = {{4700.0f, 40.0f}, {6100.0f, 40.0f}, {5400.0f, 40.0f}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        const float impact = hit(n) * Envelope(t, 0.002f, 0.12f) * 2.0f;
        const float boom = Glide(t, 85.0f, 40.0f, 0.1f) * Envelope(t, 0.002f, 0.15f);
        const float crunchRate = Envelope(t, 0.0f, 0.25f);
        const float crunch = noise.Unit() < 0.02f * crunchRate ? noise.Next() : 0.0f;
        float metalRing = 0.0f;
        for (Resonator& r : metal) {
            metalRing += r(crunch);
        }
        const float shard = (t > 0.15f && noise.Unit() > 0.9996f) ? noise.Next() : 0.0f;
        float glassRing = 0.0f;
        for (Resonator& r : glass) {
            glassRing += r(shard);
        }
        s[i] = impact + boom + 16.0f * metalRing + 30.0f * glassRing * Envelope(t - 0.15f, 0.0f, 0.5f);
    }
    FinishOneShot(s, 0.95f, 0.001f, 0.1f);
    return s;
}

Samples CityAmbience() {
    // A 2.8 s loop of distant traffic: a low rumble that swells and ebbs over a faint airy hiss; the
    // swell's rates fit whole cycles in the loop.
    const std::size_t length = SampleCount(2.8f);
    const std::size_t tail = SampleCount(0.2f);
    Samples s(length + tail);
    Noise noise(151);
    LowPass rumble(180.0f);
    LowPass rumble2(90.0f);
    Resonator air(2200.0f, 0.8f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float swell = 0.7f + 0.2f * std::sin(cTwoPi * t / 2.8f) + 0.1f * std::sin(cTwoPi * t / 1.4f);
        const float n = noise.Next();
        s[i] = swell * (3.0f * rumble(n) + 4.0f * rumble2(n)) + 0.04f * air(n);
    }
    FinishLoop(s, length, 0.5f);
    return s;
}

/// A loop of music made from a chord per bar: a soft pad, a bass line, a plucked arpeggio and drums.
struct Song {
    float bpm;
    /// The root of each bar's chord (MIDI note) and whether it is minor.
    std::vector<std::pair<int, bool>> bars;
    /// Bass notes per beat (1, 2 or 4), arpeggio notes per beat (0 for none, 2 or 4).
    int bassPerBeat;
    int arpPerBeat;
    /// Drums: 0 none, 1 a kick on the first and third beat, 2 four on the floor with a backbeat, 3 a
    /// laid-back beat with a late kick.
    int drums;
    float padLevel;
    uint32_t seed;
};

float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

/// A warm sustained note: a few detuned partials under a slow swell.
void AddPad(Samples& s, float at, float frequency, float length, float amplitude) {
    const std::size_t start = SampleCount(at);
    const std::size_t end = std::min(s.size(), start + SampleCount(length + 0.6f));
    for (std::size_t i = start; i < end; ++i) {
        const float t = TimeOf(i - start);
        const float swell = t < 0.25f ? t / 0.25f : (t < length ? 1.0f : std::exp(-(t - length) / 0.2f));
        const float x = cTwoPi * frequency * t;
        const float y = cTwoPi * frequency * 1.004f * t;
        s[i] += amplitude * swell * (0.5f * std::sin(x) + 0.5f * std::sin(y) + 0.18f * std::sin(2.0f * x));
    }
}

void AddSnare(Samples& s, float at, float amplitude, uint32_t seed) {
    Noise noise(seed);
    Resonator body(190.0f, 3.0f);
    const std::size_t start = SampleCount(at);
    const std::size_t end = std::min(s.size(), start + SampleCount(0.25f));
    for (std::size_t i = start; i < end; ++i) {
        const float t = TimeOf(i - start);
        const float n = noise.Next();
        s[i] +=
            amplitude * (0.6f * n * Envelope(t, 0.001f, 0.05f) + 3.0f * body(n) * Envelope(t, 0.001f, 0.03f));
    }
}

void AddHat(Samples& s, float at, float amplitude, uint32_t seed) {
    Noise noise(seed);
    Resonator sizzle(8000.0f, 1.5f);
    const std::size_t start = SampleCount(at);
    const std::size_t end = std::min(s.size(), start + SampleCount(0.06f));
    for (std::size_t i = start; i < end; ++i) {
        const float t = TimeOf(i - start);
        s[i] += amplitude * sizzle(noise.Next()) * Envelope(t, 0.0005f, 0.012f);
    }
}

/// Makes a song a few notes at a time, so that a long loop can be spread over frames. The notes are added
/// in the order a make in one go adds them, so the samples are the same however the work is sliced.
class SongMaker {
public:
    explicit SongMaker(const Song& song) {
        const float beat = 60.0f / song.bpm;
        const float bar = 4.0f * beat;
        mLength = SampleCount(bar * static_cast<float>(song.bars.size()));
        // Notes that ring past the end are folded onto the start, so the loop joins without a seam.
        mSamples.resize(mLength + SampleCount(1.5f));
        uint32_t seed = song.seed;
        for (std::size_t b = 0; b < song.bars.size(); ++b) {
            const float t0 = bar * static_cast<float>(b);
            const int root = song.bars[b].first;
            const int third = root + (song.bars[b].second ? 3 : 4);
            const int fifth = root + 7;
            for (const int note : {root, third, fifth}) {
                const float level = song.padLevel;
                Add([=](Samples& s) { AddPad(s, t0, Midi(note), bar, level); }, bar + 0.6f, 3);
            }
            const int bassNotes = 4 * song.bassPerBeat;
            for (int k = 0; k < bassNotes; ++k) {
                const float step = beat / static_cast<float>(song.bassPerBeat);
                const int note = (k % 4 == 2 && song.bassPerBeat > 1) ? fifth - 24 : root - 24;
                const float at = t0 + step * static_cast<float>(k);
                Add([=](Samples& s) { AddNote(s, at, Midi(note), step * 0.6f, 0.08f, 0.5f); },
                    step * 0.6f + 0.48f, 3);
            }
            if (song.arpPerBeat > 0) {
                const int tones[4] = {root + 12, third + 12, fifth + 12, third + 12};
                const int count = 4 * song.arpPerBeat;
                for (int k = 0; k < count; ++k) {
                    const float step = beat / static_cast<float>(song.arpPerBeat);
                    const float at = t0 + step * static_cast<float>(k);
                    const int tone = tones[k % 4];
                    Add([=](Samples& s) { AddNote(s, at, Midi(tone), 0.02f, 0.09f, 0.22f); }, 0.56f, 3);
                }
            }
            for (int k = 0; k < 4; ++k) {
                const float t = t0 + beat * static_cast<float>(k);
                switch (song.drums) {
                case 1:
                    if (k % 2 == 0) {
                        AddThudAt(t, 110.0f, 45.0f, 0.1f, 0.5f, ++seed);
                    }
                    break;
                case 2:
                    AddThudAt(t, 120.0f, 45.0f, 0.09f, 0.8f, ++seed);
                    if (k % 2 == 1) {
                        AddSnareAt(t, 0.5f, ++seed);
                    }
                    AddHatAt(t + beat * 0.5f, 0.25f, ++seed);
                    break;
                case 3:
                    if (k == 0 || k == 2) {
                        AddThudAt(t + (k == 2 ? beat * 0.5f : 0.0f), 100.0f, 42.0f, 0.12f, 0.8f, ++seed);
                    }
                    if (k % 2 == 1) {
                        AddSnareAt(t, 0.55f, ++seed);
                    }
                    AddHatAt(t, 0.2f, ++seed);
                    AddHatAt(t + beat * 0.62f, 0.14f, ++seed);
                    break;
                default:
                    break;
                }
            }
        }
    }

    /// Adds notes until about `budget` sample writes have been done (at least one note); true once every
    /// note is in.
    bool Step(std::size_t budget) {
        std::size_t done = 0;
        while (mNext < mNotes.size() && (done == 0 || done < budget)) {
            mNotes[mNext].add(mSamples);
            done += mNotes[mNext].cost;
            ++mNext;
        }
        return mNext == mNotes.size();
    }

    /// The finished loop, its peak scaled to 0.9; call once Step has returned true.
    Samples Take() {
        Samples s = std::move(mSamples);
        for (std::size_t i = mLength; i < s.size(); ++i) {
            s[i - mLength] += s[i];
        }
        s.resize(mLength);
        float largest = 0.0f;
        for (float v : s) {
            largest = std::max(largest, std::abs(v));
        }
        const float scale = largest > 0.0f ? 0.9f / largest : 0.0f;
        for (float& v : s) {
            v *= scale;
        }
        return s;
    }

private:
    struct Note {
        std::function<void(Samples&)> add;
        /// Roughly the work of the note: samples written times the sines per sample.
        std::size_t cost;
    };

    void Add(std::function<void(Samples&)> add, float seconds, std::size_t sines) {
        mNotes.push_back({std::move(add), SampleCount(seconds) * sines});
    }
    void AddThudAt(float at, float from, float to, float decay, float amplitude, uint32_t seed) {
        Add([=](Samples& s) { AddThud(s, at, from, to, decay, amplitude, seed); }, decay * 8.0f, 2);
    }
    void AddSnareAt(float at, float amplitude, uint32_t seed) {
        Add([=](Samples& s) { AddSnare(s, at, amplitude, seed); }, 0.25f, 1);
    }
    void AddHatAt(float at, float amplitude, uint32_t seed) {
        Add([=](Samples& s) { AddHat(s, at, amplitude, seed); }, 0.06f, 1);
    }

    std::vector<Note> mNotes;
    std::size_t mNext = 0;
    std::size_t mLength = 0;
    Samples mSamples;
};

Samples Music(const Song& song) {
    SongMaker maker(song);
    maker.Step(std::numeric_limits<std::size_t>::max());
    return maker.Take();
}

/// The start screen's theme: slow minor chords under a falling arpeggio.
Song Theme() {
    return Song{
        92.0f,
        {{57, true}, {53, false}, {48, false}, {55, false}, {57, true}, {53, false}, {50, true}, {52, false}},
        1,
        2,
        1,
        0.16f,
        301};
}

/// The car radio's three stations: a bright drive, a late-night groove and a fast coast run.
Song Radio1() {
    return Song{118.0f,
                {{48, false},
                 {55, false},
                 {57, true},
                 {53, false},
                 {48, false},
                 {55, false},
                 {53, false},
                 {55, false}},
                2,
                4,
                2,
                0.1f,
                401};
}

Song Radio2() {
    return Song{90.0f, {{50, true}, {58, false}, {53, false}, {48, false}}, 1, 2, 3, 0.12f, 501};
}

Song Radio3() {
    return Song{128.0f,
                {{52, true},
                 {48, false},
                 {55, false},
                 {50, false},
                 {52, true},
                 {48, false},
                 {55, false},
                 {50, false}},
                4,
                4,
                2,
                0.09f,
                601};
}

struct Recipe {
    std::function<Samples()> make;
    bool loop;
    /// The song of a music loop, which can be made in slices; nullptr for any other sound.
    Song (*song)() = nullptr;
};

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"Click", {Click, false}},
        {"Pistol", {Pistol, false}},
        {"M4", {M4, false}},
        {"AK", {AK, false}},
        {"Reload", {Reload, false}},
        {"Empty", {Empty, false}},
        {"Explosion", {Explosion, false}},
        {"CarEngine", {CarEngine, true}},
        {"Helicopter", {Helicopter, true}},
        {"TyreSkid", {TyreSkid, true}},
        {"DoorOpen", {DoorOpen, false}},
        {"DoorClose", {DoorClose, false}},
        {"Coin", {Coin, false}},
        {"MissionComplete", {MissionComplete, false}},
        {"MissionFailed", {MissionFailed, false}},
        {"ClockTick", {ClockTick, false}},
        {"Footstep", {Footstep, false}},
        {"Landing", {Landing, false}},
        {"BulletHit", {BulletHit, false}},
        {"Horn", {Horn, false}},
        {"Crash", {Crash, false}},
        {"CityAmbience", {CityAmbience, true}},
        {"Theme", {[] { return Music(Theme()); }, true, Theme}},
        {"Radio1", {[] { return Music(Radio1()); }, true, Radio1}},
        {"Radio2", {[] { return Music(Radio2()); }, true, Radio2}},
        {"Radio3", {[] { return Music(Radio3()); }, true, Radio3}},
    };
    return recipes;
}

/// About 4 ms of work here a slice: a song's longest note with room to spare, some 40 slices a song.
constexpr std::size_t cSliceWork = 500000;

std::map<std::string, std::shared_ptr<AudioClip>>& Made() {
    static std::map<std::string, std::shared_ptr<AudioClip>> made;
    return made;
}

/// Songs begun by GetInSlices and not yet finished.
std::map<std::string, std::unique_ptr<SongMaker>>& Making() {
    static std::map<std::string, std::unique_ptr<SongMaker>> making;
    return making;
}

/// Shares the clip of a song whose every note is in, and forgets its maker.
std::shared_ptr<AudioClip> Finish(const std::string& name) {
    auto& making = Making();
    const auto begun = making.find(name);
    std::shared_ptr<AudioClip> clip = AudioClip::Create(name, begun->second->Take(), SoundBank::cFrequency);
    making.erase(begun);
    Made().emplace(name, clip);
    return clip;
}

} // namespace

std::shared_ptr<AudioClip> SoundBank::Synthesise(const std::string& name) {
    const auto& recipes = Recipes();
    const auto found = recipes.find(name);
    if (found == recipes.end()) {
        return nullptr;
    }
    return AudioClip::Create(name, found->second.make(), cFrequency);
}

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& name) {
    auto& made = Made();
    if (const auto found = made.find(name); found != made.end()) {
        return found->second;
    }
    auto& making = Making();
    if (const auto begun = making.find(name); begun != making.end()) {
        begun->second->Step(std::numeric_limits<std::size_t>::max());
        return Finish(name);
    }
    const auto& recipes = Recipes();
    const auto recipe = recipes.find(name);
    if (recipe == recipes.end()) {
        return nullptr;
    }
    // Objects take their sounds when built; most of them are not heard for a while, if ever.
    std::shared_ptr<AudioClip> clip = AudioClip::CreateOnDemand(name, recipe->second.make, cFrequency);
    made.emplace(name, clip);
    return clip;
}

std::shared_ptr<AudioClip> SoundBank::GetInSlices(const std::string& name) {
    if (const auto found = Made().find(name); found != Made().end()) {
        return found->second;
    }
    const auto& recipes = Recipes();
    const auto recipe = recipes.find(name);
    if (recipe == recipes.end() || recipe->second.song == nullptr) {
        return Get(name);
    }
    auto& making = Making();
    auto begun = making.find(name);
    if (begun == making.end()) {
        begun = making.emplace(name, std::make_unique<SongMaker>(recipe->second.song())).first;
    }
    return begun->second->Step(cSliceWork) ? Finish(name) : nullptr;
}

const std::vector<std::string>& SoundBank::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : Recipes()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

const std::vector<std::string>& SoundBank::RadioStations() {
    static const std::vector<std::string> stations = {"Radio1", "Radio2", "Radio3"};
    return stations;
}

bool SoundBank::IsMusic(const std::string& name) {
    const auto& recipes = Recipes();
    const auto found = recipes.find(name);
    return found != recipes.end() && found->second.song != nullptr;
}

bool SoundBank::IsLoop(const std::string& name) {
    const auto& recipes = Recipes();
    const auto found = recipes.find(name);
    return found != recipes.end() && found->second.loop;
}

} // namespace eng
