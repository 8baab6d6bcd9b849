// The minimap: a top-down camera over the player, the map picture, its arrow and the map icons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "flags/CameraScript.h"

#include <vector>

namespace eng {
class Camera;
class RectTransform;
} // namespace eng

namespace game {

/// The map camera. Follows the player from above, turns the round map picture with the view, and keeps
/// the mission marker (icon 0) and the saved building's icon visible, at the map's rim when far away.
class CameraScript : public eng::Component, public flags::CameraScript {
public:
    /// Beyond this distance from the map centre a place is off the map.
    static constexpr float cMapRadius = 45.0f;

    eng::Ref<eng::Transform> Target;
    eng::Ref<eng::RectTransform> CameraTexture;
    eng::Ref<eng::RectTransform> Arrow;
    eng::Ref<eng::Transform> PlayerCamera;
    int TotalTextures = 0;
    /// The places of interest and their icons, in the same order (set in the scene).
    std::vector<eng::Ref<eng::Transform>> Transforms;
    std::vector<eng::Ref<eng::Transform>> Textures;
    std::vector<eng::Vector3> TexturePos;
    std::vector<eng::Vector3> DistanceF;
    std::vector<float> Distance;
    float Timer = 0.0f;
    bool Render = false;
    eng::Ref<eng::Camera> Camera;
    float RenderTimer = 0.0f;

    /// 1: render on demand ten times a second; anything else: render every frame.
    void RenderCamera(int SetRender);
    /// Hides every shown icon from index 1 on.
    void ResetTextures();

    void Start() override;
    void Update() override;

    static void Register();

private:
    void UpdateIcons(const eng::Vector3& centre);
    static bool IconShown(const eng::Transform& icon);
    static void ShowIcon(eng::Transform& icon, bool shown);
};

} // namespace game
