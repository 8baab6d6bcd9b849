// A developer camera move: V glides the main camera to an overhead view, J glides it back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>

namespace eng {
class Camera;
class GameObject;
} // namespace eng

namespace game {

/// Glides the main camera between wherever it is and a fixed view looking straight down, swapping the
/// HUD canvas and switching the orbit and chase cameras off for the overhead view.
class GangCamera : public eng::Component {
public:
    eng::Ref<eng::Camera> MainCamera;
    bool SwitchCamera = false;
    bool ReturnCamera = false;
    eng::Vector3 StartPos{-88.1f, 1.0f, -124.3f};
    eng::Vector3 TargetPos{-24.0f, 150.0f, -85.0f};
    eng::Vector3 StartRot{0.0f, 90.0f, 0.0f};
    eng::Vector3 TargetRot{90.0f, 90.0f, 0.0f};
    std::array<float, 3> CurrentPos{};
    std::array<bool, 4> DidSetPos{};
    std::array<float, 3> CurrentRot{};
    std::array<bool, 3> DidSetRot{};
    std::array<bool, 2> CameraBools{};
    float SwitchVelocity = 0.0f;
    float SwitchVelocityFloat = 0.0f;
    eng::Ref<eng::GameObject> Canvas1;
    eng::Ref<eng::GameObject> Canvas2;
    eng::Ref<eng::GameObject> Arrow;

    /// Every layer but 14 to 17.
    static constexpr unsigned cOverheadMask = ~(0xFu << 14);

    void Start() override;
    void Update() override;

    static void Register();

private:
    void BeginGlide();
    /// One step towards a goal; true when every axis has arrived.
    bool GlideStep(const eng::Vector3& position, const eng::Vector3& euler);
    void SetCameras(bool orbit, bool chase);
};

} // namespace game
