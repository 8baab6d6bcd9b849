// The developer's overhead view: a canvas with a plain caption that stands in for the HUD.
#pragma once

namespace eng {
class Scene;
} // namespace eng

namespace world {

struct HudRefs;

/// Builds "OverviewCanvas" (hidden) and puts the overhead view's switch between it and the HUD canvas
/// on the "Main Camera".
class OverviewCanvas {
public:
    static void Build(eng::Scene& scene, const HudRefs& hud);
};

} // namespace world
