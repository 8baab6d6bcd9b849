// The camera that draws the map for the HUD's disc.
#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace world {

/// Builds "Camera1": an orthographic camera high above the player's start, looking down, that draws
/// into a texture of its own and follows the player.
class MapCamera {
public:
    static void Build(eng::Scene& scene);
};

} // namespace world
