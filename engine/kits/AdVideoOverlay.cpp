/*
 * Builds a full-screen panel in code and keeps it in step with the ad service. Build creates the
 * objects and stores references to them in the component, Start connects the skip button, and
 * Update polls the service each time to show or hide the panel and refresh the countdown. The
 * overlay holds no video state of its own: a click only asks the service to skip, and the panel
 * disappears once Update sees that nothing is showing.
 */
#include "engine/kits/AdVideoOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/kits/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace eng {

namespace {

/// Drawn above the HUD and every dialog.
constexpr int cOverlaySortOrder = 1000;

GameObject& Element(Scene& scene, GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    GameObject& object = *scene.CreateGameObject(name, &parent.GetTransform());
    object.AddComponent<RectTransform>()->Configure(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return object;
}

Text& Label(Scene& scene, GameObject& parent, const char* name, const char* text, int size,
            Vector2 position) {
    auto* label =
        Element(scene, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {900, 100}).AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Keeps the text out of pointer hits, so the "Skip" label does not cover the button it lies
    // on.
    label->SetRaycastTarget(false);
    return *label;
}

} // namespace

AdVideoOverlay* AdVideoOverlay::Build(GameObject& object) {
    Scene& scene = object.GetScene();
    object.AddComponent<RectTransform>();
    auto* canvas = object.AddComponent<Canvas>();
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetSortOrder(cOverlaySortOrder);

    // Anchors from corner to corner with no extra size make the panel fill the canvas, unlike the
    // labels, which use one anchor point and a fixed size.
    GameObject& panel = Element(scene, object, "AdVideo", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The panel swallows every touch so that nothing under the video reacts.
    panel.AddComponent<RawImage>()->SetColor({0.05f, 0.06f, 0.1f, 0.97f});
    Label(scene, panel, "AdTitle", "Test advert", 54, {0, 90}).SetColor({1.0f, 0.85f, 0.4f, 1.0f});
    Text& countdown = Label(scene, panel, "AdCountdown", "", 40, {0, 0});
    GameObject& skip = Element(scene, panel, "AdSkip", {1, 1}, {1, 1}, {-130, -70}, {200, 80});
    skip.AddComponent<RawImage>()->SetColor({0.25f, 0.27f, 0.33f, 1.0f});
    auto* button = skip.AddComponent<Button>();
    Text& label = Label(scene, skip, "AdSkipLabel", "Skip", 32, {0, 0});
    // Label makes every text 900 by 100; this one is cut down to the button's own size.
    label.GetComponent<RectTransform>()->SetSizeDelta({200, 80});

    // The component sits on the root object, not on the panel, so hiding the panel does not stop
    // the Update that must show it again.
    auto* overlay = object.AddComponent<AdVideoOverlay>();
    overlay->Panel = &panel;
    overlay->Countdown = &countdown;
    overlay->SkipButton = button;
    panel.SetActive(false);
    return overlay;
}

void AdVideoOverlay::Start() {
    if (SkipButton != nullptr) {
        // The listener captures nothing and looks the service up at the click, so it does not
        // depend on this overlay's lifetime.
        SkipButton->OnClick().AddListener([] { AdService::Instance().Skip(); });
    }
}

void AdVideoOverlay::Update() {
    const AdService& service = AdService::Instance();
    const bool showing = service.IsShowing();
    // Switches the panel only when its state differs, not on every frame.
    if (Panel != nullptr && Panel->ActiveSelf() != showing) {
        Panel->SetActive(showing);
    }
    if (showing && Countdown != nullptr) {
        // Rounding up shows 5 for 4.2 seconds left and keeps 1 on screen through the last second,
        // where truncation would already show 0.
        const int seconds = static_cast<int>(std::ceil(service.SecondsLeft()));
        const std::string text = "Reward in " + std::to_string(seconds) + " s";
        // The text changes about once a second, so the other frames leave the label untouched.
        if (Countdown->GetText() != text) {
            Countdown->SetText(text);
        }
    }
}

} // namespace eng
