// The game controller's object "GUIControls": its HUD and every component wired to it.
#pragma once

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace world {

struct HudRefs;

/// Builds "GUIControls" with its audio source and the HUD beneath it, puts the controller and the touch
/// components on it, shows the map camera on the disc, and adds the ads, the overview, the feedback
/// sounds and the player's HUD references.
class ControllerWiring {
public:
    /// Needs the player, the "Main Camera" with its chase camera and the map camera "Camera1" built.
    static void Build(eng::Scene& scene);

private:
    /// Puts the touch components on their HUD objects.
    static void WireTouchControls(const HudRefs& hud);
    /// Marks the touch controls that step aside while the player uses a keyboard or a controller.
    static void MarkTouchControls(const HudRefs& hud);
    static void WireController(eng::GameObject& controller, const HudRefs& hud);
};

} // namespace world
