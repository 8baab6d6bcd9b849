// Builds the touch interface of the city scene under the game controller's object.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "world/hud/HudRefs.h"

namespace world {

/// Creates the in-game HUD canvas (the controller's child 0) and the start-screen canvas (child 1)
/// with every group, button, slider, label, picture and dialog beneath them, each object named after
/// the field that holds it. The layout is for a landscape phone: canvas units of a 1280 x 720 screen,
/// scaled by the screen's width, so taller screens gain height. Things that start hidden are hidden:
/// the menus, dialogs, driving and helicopter controls and every message; the on-foot controls show.
class HudBuilder {
public:
    /// The screen size the canvas units are designed for.
    static constexpr eng::Vector2 cReferenceResolution{1280.0f, 720.0f};

    /// Builds the HUD under `controller`, which must have no children yet.
    static HudRefs Build(eng::GameObject& controller);
};

} // namespace world
