// The quality level table and its setters.
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace eng {

const std::vector<QualityLevel>& QualitySettings::Levels() {
    // Level 0 is for the weakest phones: no shadows, a short view and thin particles.
    static const std::vector<QualityLevel> levels = {
        {"Low", false, 0, 0.0f, 350.0f, 0.4f, false},
        {"Medium", true, 1024, 70.0f, 700.0f, 0.7f, false},
        {"High", true, 1536, 100.0f, 1000.0f, 1.0f, true},
    };
    return levels;
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const QualityLevel& level : Levels()) {
        names.push_back(level.name);
    }
    return names;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    sLevel = std::clamp(level, 0, LevelCount() - 1);
}

void QualitySettings::SetVSyncCount(int count) {
    sVSyncCount = std::clamp(count, 0, 2);
}

void QualitySettings::Reset() {
    sLevel = cDefaultLevel;
    sVSyncCount = 1;
    sTargetFrameRate = -1;
}

} // namespace eng
