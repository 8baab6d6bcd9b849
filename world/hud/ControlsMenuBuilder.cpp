/*
 * Builds the controls page of the settings: an opening button, a panel with one row per action,
 * two sliders and a reset button, all handed to a ControlsMenu on the controller. It also makes
 * the enter prompt and gives it to the DesktopControls, which must already be on the controller.
 */
#include "world/hud/ControlsMenuBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ControlBindings.h"
#include "game/ControlsMenu.h"
#include "game/DesktopControls.h"
#include "world/hud/HudArt.h"
#include "world/hud/HudFactory.h"
#include "world/hud/HudRefs.h"

#include <string>

namespace world {

using eng::GameObject;
using eng::TextAnchor;
using S = HudSprite;

namespace {

const eng::Vector2 cCentre{0.5f, 0.5f};
// Two columns of rows, as many as there are actions.
constexpr int cRowsPerColumn = (game::ControlBindings::cActionCount + 1) / 2;
// Rows are 38 high at a step of 41, leaving gaps of 3. Eleven rows end at 245 - 10 * 41 = -165; a
// twelfth at -206 would run into the dead zone line at -225.
constexpr float cRowTop = 245.0f;
constexpr float cRowStep = 41.0f;
// Rows are 550 wide, so columns at 282 either side of the middle leave a gap of 14 between them.
constexpr float cColumnX = 282.0f;
const eng::UiColor cSoftText{0.78f, 0.8f, 0.84f, 1.0f};

} // namespace

void ControlsMenuBuilder::Build(GameObject& controller, const HudRefs& hud) {
    GameObject* settings = hud.Graphics.Get();
    // The parent is needed because the panel and the prompt become siblings of the settings.
    // Returning here leaves nothing half built.
    if (settings == nullptr || settings->GetTransform().Parent() == nullptr) {
        return;
    }
    const HudFactory f(HudArt::Shared());
    auto* menu = controller.AddComponent<game::ControlsMenu>();
    menu->Settings = settings;
    if (eng::Transform* content = settings->GetTransform().Find("GraphicsContent")) {
        menu->OpenButton = f.TextButton("ControlsButton", content->GetGameObject(), S::MenuPill, "Controls",
                                        {cCentre, {-290, 255}, {190, 72}}, 26);
    }

    // A sibling and not a child of the settings, so it can show while they are hidden.
    GameObject* panel =
        f.Backdrop("ControlsPanel", settings->GetTransform().Parent()->GetGameObject(), 0.45f);
    menu->Panel = panel;
    eng::RawImage* content =
        f.Image("ControlsContent", *panel, S::SettingsPanel, {cCentre, {0, 0}, {1200, 700}});
    GameObject& box = content->GetGameObject();
    f.Label("ControlsTitle", box, "Controls", {cCentre, {0, 305}, {500, 60}}, 40);
    menu->CloseButton = f.IconButton("ControlsX", box, S::Close, {cCentre, {540, 300}, {72, 72}});
    // The index doubles as the ControlAction value, so the actions must run from zero without
    // gaps.
    for (int i = 0; i < game::ControlBindings::cActionCount; ++i) {
        const float x = i < cRowsPerColumn ? -cColumnX : cColumnX;
        // With 20 actions, for example, i = 12 goes to the right column as row 2, at y = 245 - 82
        // = 163.
        const float y = cRowTop - cRowStep * static_cast<float>(i % cRowsPerColumn);
        const std::string name = "Control" + game::ControlBindings::Name(static_cast<game::ControlAction>(i));
        eng::Button* row = f.TextButton(name, box, S::NoPill, "", {cCentre, {x, y}, {550, 38}}, 21);
        menu->Rows[static_cast<size_t>(i)] = row;
        // Relies on the factory naming a button's text after the button plus "Label"; otherwise
        // the row's text entry is not set.
        if (eng::Transform* label = row->GetTransform().Find(name + "Label")) {
            menu->RowTexts[static_cast<size_t>(i)] = label->GetGameObject().GetComponent<eng::Text>();
        }
    }
    f.Label("DeadZoneLabel", box, "Stick dead zone", {cCentre, {-450, -225}, {260, 44}}, 24,
            TextAnchor::MiddleLeft, cSoftText);
    menu->DeadZoneSlider = f.MakeSlider("DeadZoneSlider", box, {cCentre, {-60, -225}, {420, 26}}, 0.05f, 0.6f,
                                        game::ControlBindings::cDefaultDeadZone);
    f.Label("LookSpeedLabel", box, "Stick camera speed", {cCentre, {-450, -275}, {260, 44}}, 24,
            TextAnchor::MiddleLeft, cSoftText);
    menu->LookSpeedSlider = f.MakeSlider("LookSpeedSlider", box, {cCentre, {-60, -275}, {420, 26}}, 0.2f,
                                         3.0f, game::ControlBindings::cDefaultLookSpeed);
    menu->ResetButton = f.TextButton("ResetControls", box, S::NoPill, "Reset controls",
                                     {cCentre, {400, -250}, {280, 64}}, 26);
    menu->Prompt = f.Label("ControlsPrompt", box, "", {cCentre, {0, -318}, {1100, 36}}, 22,
                           TextAnchor::MiddleCenter, cSoftText);
    panel->SetActive(false);

    // Over the street, clear of the bottom corners' controls: the key that boards or leaves.
    eng::Text* prompt = f.Label("EnterPrompt", settings->GetTransform().Parent()->GetGameObject(), "",
                                {{0.5f, 0.0f}, {0, 200}, {760, 52}}, 32);
    // Only the text is switched off and its object stays active, so enabling the text is enough to
    // show it.
    prompt->SetEnabled(false);
    if (auto* desktop = controller.GetComponent<game::DesktopControls>()) {
        desktop->EnterPrompt = prompt;
    }
}

} // namespace world
