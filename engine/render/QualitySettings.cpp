// The quality level table and its setters.
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace eng {

const std::vector<QualityLevel>& QualitySettings::Levels() {
    // Level 0 is for the weakest phones: no shadows, a short view and thin particles. Medium has hard
    // shadows out to the next crossing; High has soft ones as far as the view down an avenue's block,
    // with texels of the same size on the ground, and the whole city in view.
    static const std::vector<QualityLevel> levels = {
        {"Low", false, 0, 0.0f, 350.0f, 0.4f, false},
        {"Medium", true, 1024, 70.0f, 700.0f, 0.7f, false},
        {"High", true, 2048, 130.0f, 1000.0f, 1.0f, true},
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
