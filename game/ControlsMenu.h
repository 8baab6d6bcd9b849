// The settings' list of keyboard and controller bindings, where the player rebinds them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ControlBindings.h"

#include <array>
#include <optional>

namespace eng {
class Button;
class GameObject;
class Slider;
class Text;
} // namespace eng

namespace game {

class ControlBindings;

/// On the controller's object beside DesktopControls, whose bindings it edits. "Controls" in the
/// settings opens `Panel`; each row names an action with its key and controller button, and a click on
/// it waits for the next key or button, which then does that action (Escape gives up waiting). "Reset
/// controls" puts every binding and the two controller sliders back to their defaults. Every change is
/// stored at once.
class ControlsMenu : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::GameObject> Panel;
    /// The settings panel the menu opens from and goes back to.
    eng::Ref<eng::GameObject> Settings;
    eng::Ref<eng::Button> OpenButton;
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<eng::Button> ResetButton;
    std::array<eng::Ref<eng::Button>, ControlBindings::cActionCount> Rows;
    std::array<eng::Ref<eng::Text>, ControlBindings::cActionCount> RowTexts;
    /// "Press a key or a button for Jump" while waiting, else the hint.
    eng::Ref<eng::Text> Prompt;
    eng::Ref<eng::Slider> DeadZoneSlider;
    eng::Ref<eng::Slider> LookSpeedSlider;

    void Start() override;
    void Update() override;

    /// True while the menu shows.
    bool Showing() const;
    /// Escape or the controller's Start: stops waiting for a key, or else goes back to the settings.
    void Back();
    void Open();

private:
    ControlBindings* Bindings() const;
    void Refresh();
    /// The action whose row was clicked and now waits for its key or button.
    std::optional<ControlAction> mWaiting;
};

} // namespace game
