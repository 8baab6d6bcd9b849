// The sun's view for a camera: a box around the near part of the view, moved in whole texels.
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool Renderer::SetUpShadows(const Camera& camera, float far, FrameUniforms& frame) const {
    const QualityLevel& quality = QualitySettings::Current();
    const Light* sun = Light::Sun();
    if (!quality.shadows || sun == nullptr || !sun->Shadows() || sun->ShadowStrength() <= 0.0f) {
        return false;
    }
    const Transform& ct = camera.GetTransform();
    const float distance = std::min(quality.shadowDistance, far);
    // A sphere around the near part of the view: it does not change size as the camera turns, so the
    // shadow map's texels stay put and the edges do not crawl.
    const float tanV = std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f);
    const float tanH = tanV * camera.Aspect();
    const float half = distance * 0.5f;
    const float radius = std::sqrt(half * half + (distance * tanH) * (distance * tanH) +
                                   (distance * tanV) * (distance * tanV)) *
                         0.75f;
    const Vector3 centre = ct.Position() + ct.Forward() * half;
    const Quaternion rotation = sun->GetTransform().Rotation();
    const Vector3 forward = rotation * Vector3::Forward();
    const int size = quality.shadowResolution;
    // The sun's box moves in steps of a whole number of texels, a sixteenth of its width, and is that
    // much larger than the sphere so that it still holds it between steps. Between steps the static
    // casters' map is reused; the texels never shift against the ground, so edges do not crawl.
    constexpr float cStepsPerBox = 16.0f;
    const float boxRadius = radius * cStepsPerBox / (cStepsPerBox - 1.0f);
    const float texel = 2.0f * boxRadius / static_cast<float>(size);
    const float step = texel * std::max(1.0f, std::round(static_cast<float>(size) / (2.0f * cStepsPerBox)));
    Vector3 local = Quaternion::Inverse(rotation) * centre;
    local.x = std::round(local.x / step) * step;
    local.y = std::round(local.y / step) * step;
    local.z = std::round(local.z / step) * step;
    const Vector3 snapped = rotation * local;
    // Casters up to this far towards the sun from the sphere still throw their shadows into it.
    constexpr float cPullBack = 200.0f;
    const Vector3 eye = snapped - forward * (boxRadius + cPullBack);
    const Matrix4x4 view = Matrix4x4::TRS(eye, rotation, Vector3::One()).Inverse();
    const Matrix4x4 projection = Camera::Ortho(boxRadius, boxRadius, 0.0f, 2.0f * boxRadius + cPullBack);
    frame.lightViewProjection = projection * view;
    Matrix4x4 bias;
    bias.Set(0, 0, 0.5f);
    bias.Set(1, 1, 0.5f);
    bias.Set(2, 2, 0.5f);
    bias.Set(0, 3, 0.5f);
    bias.Set(1, 3, 0.5f);
    bias.Set(2, 3, 0.5f);
    frame.shadowMatrix = bias * frame.lightViewProjection;
    frame.shadowParams[0] = 0.75f / static_cast<float>(size);
    frame.shadowParams[1] = std::clamp(sun->ShadowStrength(), 0.0f, 1.0f);
    frame.shadowParams[2] = distance * 0.8f;
    frame.shadowParams[3] = 1.0f / std::max(distance * 0.2f, 1e-3f);
    frame.normalOffset = texel * 1.5f;
    return true;
}

} // namespace eng
