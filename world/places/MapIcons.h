// The minimap's icons: flat squares high over the places they stand for, drawn only by the map camera.
#pragma once

#include "engine/core/Color.h"

#include <vector>

namespace eng {
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Makes one icon per place and hands both lists to the map camera "Camera1".
class MapIcons {
public:
    /// Height of the icons, below the map camera and above every roof.
    static constexpr float cHeight = 120.0f;
    /// The colour of the mission's icon (the first); the buildings' icons are blue.
    static constexpr eng::Color cMissionColour{0.95f, 0.1f, 0.08f, 1.0f};
    /// `places`: the mission marker first, then the five buyable buildings.
    static void Build(eng::Scene& scene, const std::vector<eng::Transform*>& places);
};

} // namespace world
