// The mission clock's badge: its backing, its warning colour and its tick in the last seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class AudioSource;
class RawImage;
class Text;
} // namespace eng

namespace game {

/// On the clock's backing. The badge shows whenever the mission's time line (`Clock`) does; in the last
/// `cWarningSeconds` of a running mission the line turns to the warning colour, the badge beats once a
/// second and `Source` ticks at each whole second.
class MissionClock : public eng::Component {
public:
    eng::Ref<eng::Text> Clock;
    eng::Ref<eng::RawImage> Badge;
    eng::Ref<eng::AudioSource> Source;
    /// The line is in its warning colour, and how many ticks have sounded (scenarios read both).
    bool Warning = false;
    int Ticks = 0;

    static constexpr float cWarningSeconds = 10.0f;

    /// The time line for `seconds` left: "Time: " and whole seconds as m:ss, rounded up so that 0:00
    /// shows only when the time is out.
    static std::string ClockText(float seconds);

    void LateUpdate() override;

    static void Register();

private:
    int mLastSecond = -1;
};

} // namespace game
