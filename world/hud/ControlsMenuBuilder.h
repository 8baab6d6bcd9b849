// The keyboard and controller player's part of the HUD: the settings' "Controls" button, the panel of
// bindings it opens, and the prompt naming the enter/exit key.
#pragma once

namespace eng {
class GameObject;
} // namespace eng

namespace world {

struct HudRefs;

/// Builds the controls panel beside the settings panel, inactive, with its menu component on the
/// controller's object, and the enter/exit prompt that the object's DesktopControls shows.
class ControlsMenuBuilder {
public:
    /// Needs the HUD built (its settings panel) and the controller's components added.
    static void Build(eng::GameObject& controller, const HudRefs& hud);
};

} // namespace world
