#include "world/kinds/PlayerCamera.h"

#include "cameras/CameraOrbit.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/kits/VehicleCamera.h"
#include "engine/render/Camera.h"
#include "world/GameLayers.h"

namespace world {

using eng::Vector3;

namespace {

constexpr float cCameraPivotHeight = 1.7f;
constexpr float cCameraAimHeight = 0.5f;

} // namespace

void PlayerCamera::Build(eng::Scene& scene, eng::GameObject& player) {
    eng::GameObject& camera = *scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    auto* lens = camera.AddComponent<eng::Camera>();
    lens->SetFieldOfView(65.0f);
    lens->SetNearClipPlane(0.1f);
    lens->SetFarClipPlane(1000.0f);
    lens->SetCullingMask(GameLayers::MainCameraMask());
    camera.AddComponent<eng::AudioListener>();
    // The orbit turns about a point at the player's head and aims a little above it, so that at the close
    // third-person distances the view looks over the figure at the street ahead and the figure keeps to
    // the bottom third of the picture.
    eng::GameObject& pivot = *scene.CreateGameObject("CameraTarget", &player.GetTransform());
    pivot.GetTransform().SetLocalPosition(Vector3(0.0f, cCameraPivotHeight, 0.0f));
    auto* orbit = camera.AddComponent<game::CameraOrbit>();
    orbit->Target = &pivot.GetTransform();
    orbit->Offset = cCameraAimHeight;
    // Hidden while the start screen owns the view.
    scene.CreateGameObject("ViewEffects", &camera.GetTransform());
}

void PlayerCamera::AddCarCamera(eng::Scene& scene) {
    if (eng::GameObject* camera = scene.FindIncludingInactive("Main Camera")) {
        camera->AddComponent<eng::VehicleCamera>()->SetEnabled(false);
    }
}

} // namespace world
