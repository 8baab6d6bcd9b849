// The game's sounds, synthesised in code at first use: UI, weapons, vehicles, doors, pickups, missions,
// and its music.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

/// Named sounds made from oscillators, noise and filters with fixed seeds, so every run sounds the same.
/// One-shots start and end at silence; loops join end to start without a step. Peaks stay in [-1, 1].
class SoundBank {
public:
    /// The shared clip of a sound, its samples made when first needed; nullptr for a name the bank does not
    /// know.
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    /// Like Get, but music is made a slice of about 4 ms per call, so that making it is spread over frames
    /// instead of holding up one: nullptr until the call that puts in its last note (the same samples as
    /// Get). Any other sound is made at once.
    static std::shared_ptr<AudioClip> GetInSlices(const std::string& name);
    /// A freshly made clip, not shared (the same samples as Get every time); nullptr for an unknown name.
    static std::shared_ptr<AudioClip> Synthesise(const std::string& name);
    /// Every name the bank knows, in a fixed order.
    static const std::vector<std::string>& Names();
    /// Whether the sound is made to be played looping (engine, rotor, skid).
    static bool IsLoop(const std::string& name);
    /// Whether the sound is music (the start screen's theme, the radio's stations): a loop of bars.
    static bool IsMusic(const std::string& name);
    /// The car radio's stations, in the order its button steps through them.
    static const std::vector<std::string>& RadioStations();
    /// Sample rate of every bank sound, in hertz.
    static constexpr int cFrequency = 44100;
};

} // namespace eng
