/*
 * Dresses the mission's time line each frame. LateUpdate copies the line's visibility to the
 * badge, picks the line's colour and, during the warning, scales both and plays the ticks. The
 * time left is read from the mission chain's shared flags and is not counted down here. ClockText
 * only formats and touches no state.
 */
#include "missions/MissionClock.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Registry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flags/CompleteMissions.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr eng::UiColor cClockColour{1.0f, 0.82f, 0.3f, 1.0f};
constexpr eng::UiColor cWarningColour{1.0f, 0.3f, 0.22f, 1.0f};

} // namespace

std::string MissionClock::ClockText(float seconds) {
    // 59.2 rounds up to 60 and gives 1:00; a negative time is held at 0:00.
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "Time: %d:%02d", whole / 60, whole % 60);
    return text;
}

void MissionClock::LateUpdate() {
    eng::Text* clock = Clock.Get();
    eng::RawImage* badge = Badge.Get();
    if (clock == nullptr || badge == nullptr) {
        return;
    }
    const bool shown = clock->Enabled() && clock->GetGameObject().ActiveInHierarchy();
    if (badge->Enabled() != shown) {
        badge->SetEnabled(shown);
    }
    const float left = flags::CompleteMissions::MissionTime;
    Warning = shown && flags::CompleteMissions::StartMissionCountdown && left <= cWarningSeconds;
    clock->SetColor(Warning ? cWarningColour : cClockColour);
    // The badge swells at each whole second and settles within the second.
    float scale = 1.0f;
    if (Warning) {
        // Time since the last whole second. With 7.9 left it is 0.1 and the scale is 1.072; from
        // 0.25 on the scale is back to 1.
        const float into = std::ceil(left) - left;
        scale = 1.0f + 0.12f * eng::Mathf::Max(0.0f, 1.0f - into * 4.0f);
        const int second = static_cast<int>(std::ceil(left));
        // Comparing with the last second seen gives one tick per second at any frame rate, and
        // none at zero.
        if (second != mLastSecond && second > 0) {
            if (eng::AudioSource* source = Source.Get()) {
                source->PlayOneShot(eng::SoundBank::Get("ClockTick"));
            }
            ++Ticks;
        }
        mLastSecond = second;
    } else {
        // Matches no second that can tick, so the next warning ticks on its first frame.
        mLastSecond = -1;
    }
    if (auto* rect = badge->GetGameObject().GetComponent<eng::RectTransform>()) {
        rect->SetLocalScale({scale, scale});
    }
    if (auto* rect = clock->GetGameObject().GetComponent<eng::RectTransform>()) {
        rect->SetLocalScale({scale, scale});
    }
}

void MissionClock::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("MissionClock", "Warning", &MissionClock::Warning);
    registry.Field("MissionClock", "Ticks", &MissionClock::Ticks);
}

} // namespace game
