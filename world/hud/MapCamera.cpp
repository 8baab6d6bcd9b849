#include "world/hud/MapCamera.h"

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "world/kinds/PlayerBuilder.h"

#include <memory>

namespace world {

using eng::Vector3;

namespace {

constexpr int cMapTextureSize = 256;
constexpr float cMapCameraHeight = 150.0f;
/// The map shows 52 units either way, so that an icon held at the 45-unit rim sits whole just inside the
/// disc's edge.
constexpr float cMapViewHalfSize = 52.0f;

} // namespace

void MapCamera::Build(eng::Scene& scene) {
    eng::GameObject& map = *scene.CreateGameObject("Camera1");
    map.GetTransform().SetPosition(Vector3(PlayerBuilder::cStartX, cMapCameraHeight, PlayerBuilder::cStartZ));
    // Looking down with the picture's top towards +X (heading 90): the disc's turn of the view heading
    // less 90 then puts the direction the player looks at the top of the disc.
    map.GetTransform().SetRotation(eng::Quaternion::Euler(90.0f, 90.0f, 0.0f));
    auto* camera = map.AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(cMapViewHalfSize);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(cMapCameraHeight + 50.0f);
    camera->SetDepth(-1.0f);
    camera->SetTargetTexture(std::make_shared<eng::RenderTexture>(cMapTextureSize, cMapTextureSize));
    map.AddComponent<game::CameraScript>();
}

} // namespace world
