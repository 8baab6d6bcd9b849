/*
 * Builds a second canvas with a single caption, leaves it inactive, and gives the main camera a
 * GangCamera that holds both this canvas and the HUD's. `hud.HudCanvas` is read during the call,
 * so the HUD has to be built first.
 */
#include "world/hud/OverviewCanvas.h"

#include "cameras/GangCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/hud/HudBuilder.h"
#include "world/hud/HudRefs.h"

namespace world {

void OverviewCanvas::Build(eng::Scene& scene, const HudRefs& hud) {
    // The developer's overhead view swaps the HUD for a plain caption.
    eng::GameObject& overview = *scene.CreateGameObject("OverviewCanvas");
    overview.AddComponent<eng::RectTransform>();
    overview.AddComponent<eng::Canvas>()->SetReferenceResolution(HudBuilder::cReferenceResolution);
    eng::GameObject& caption = *scene.CreateGameObject("OverviewCaption", &overview.GetTransform());
    caption.AddComponent<eng::RectTransform>()->Configure({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                          {0.0f, -20.0f}, {800.0f, 60.0f});
    auto* text = caption.AddComponent<eng::Text>();
    text->SetText("Harbour City");
    text->SetFontSize(36);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    overview.SetActive(false);
    // The search includes inactive objects, so a camera that is switched off is still found. With
    // no such camera the canvas remains in the scene, hidden, and no GangCamera is added.
    if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
        auto* gang = camera->AddComponent<game::GangCamera>();
        gang->Canvas1 = hud.HudCanvas;
        gang->Canvas2 = &overview;
        gang->SwitchVelocity = 0.02f;
    }
}

} // namespace world
