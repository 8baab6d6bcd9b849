// The settings' "Controls" button and the panel of keyboard and controller bindings it opens.
#pragma once

namespace eng {
class GameObject;
} // namespace eng

namespace world {

struct HudRefs;

/// Builds the controls panel beside the settings panel, inactive, and its menu component on the
/// controller's object (which already carries DesktopControls).
class ControlsMenuBuilder {
public:
    /// Needs the HUD built (its settings panel) and the controller's components added.
    static void Build(eng::GameObject& controller, const HudRefs& hud);
};

} // namespace world
