/*
 * Picks one of two start-up steps by the active scene's name and begins a background load in
 * either case. Only the second step raises the flag that lets Update run the spinner. The first
 * step stops game time, so the spinner is timed with unscaled time.
 */
#include "cameras/StartScreenScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

void SetSpinnerVisible(eng::RectTransform* image, bool visible) {
    if (image == nullptr) {
        return;
    }
    if (auto* raw = image->GetComponent<eng::RawImage>()) {
        // Writes only on a change, because `Update` calls this every frame once the wait is over.
        if (raw->Enabled() != visible) {
            raw->SetEnabled(visible);
        }
    }
}

} // namespace

void StartScreenScript::Start() {
    eng::Scene* active = eng::SceneManager::ActiveScene();
    if (active != nullptr && active->Name() == "StartScreen 1") {
        eng::QualitySettings::SetTargetFrameRate(90);
        eng::Time::SetTimeScale(0.0f);
        mLoading = eng::SceneManager::LoadSceneAsync("StartScreen");
        return;
    }
    StartScreen = true;
    SetSpinnerVisible(Image, false);
    mLoading = eng::SceneManager::LoadSceneAsync("FreeRoam 2");
}

void StartScreenScript::Update() {
    if (!StartScreen) {
        return;
    }
    // With the time scale at 0 the scaled delta would be 0 and the wait would not end.
    ShowTimer += eng::Time::UnscaledDeltaTime();
    if (ShowTimer <= 2.0f) {
        return;
    }
    SetSpinnerVisible(Image, true);
    // Turns by 200 degrees per second, a full turn in 1.8 seconds. Passing -360 restarts at 0,
    // which looks the same apart from the tiny overshoot dropped.
    Rotation += eng::Time::UnscaledDeltaTime() * -200.0f;
    if (Rotation < -360.0f) {
        Rotation = 0.0f;
    }
    if (Image != nullptr) {
        Image->SetRotationZ(Rotation);
        Image->GetGameObject().GetTransform().SetLocalRotation(eng::Quaternion::Euler(0.0f, 0.0f, Rotation));
    }
}

void StartScreenScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("StartScreenScript", "Rotation", &StartScreenScript::Rotation);
    registry.Field("StartScreenScript", "StartScreen", &StartScreenScript::StartScreen);
    registry.Field("StartScreenScript", "ShowTimer", &StartScreenScript::ShowTimer);
}

} // namespace game
