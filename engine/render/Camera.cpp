// Camera matrices and projections in the game's left-handed space, to GL clip space.
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace eng {

// Turns a camera's transform and lens settings into matrices, and maps points between world,
// viewport and pixels. Nothing is cached: each call rebuilds what it needs from the current
// fields, so a setter takes effect at once. World points go through view space and the projection
// to viewport and then pixels, while ScreenPointToRay goes back using the lens settings directly,
// without inverting a matrix. A Render that the renderer turns down is queued in sPending, at most
// once per camera.
void Camera::Render() {
    if (!Renderer::Instance().RenderCamera(*this)) {
        sPending.Add(this);
    }
}

int Camera::PixelWidth() const {
    return mTarget ? mTarget->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return mTarget ? mTarget->Height() : Screen::Height();
}

float Camera::Aspect() const {
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

// With near 1 and far 3 the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 /
// 3 = 1.
Matrix4x4 Camera::Perspective(float fovDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p;
    p.m.fill(0.0f);
    p.Set(0, 0, f / aspect);
    p.Set(1, 1, f);
    // Depth runs along +Z: near maps to -1 and far to +1, and w is the distance in front.
    p.Set(2, 2, (far + near) / (far - near));
    p.Set(2, 3, -2.0f * far * near / (far - near));
    p.Set(3, 2, 1.0f);
    return p;
}

Matrix4x4 Camera::Ortho(float halfWidth, float halfHeight, float near, float far) {
    Matrix4x4 p;
    p.Set(0, 0, 1.0f / halfWidth);
    p.Set(1, 1, 1.0f / halfHeight);
    p.Set(2, 2, 2.0f / (far - near));
    p.Set(2, 3, -(far + near) / (far - near));
    return p;
}

Matrix4x4 Camera::ProjectionFor(float aspect) const {
    if (mOrthographic) {
        return Ortho(mOrthoSize * aspect, mOrthoSize, mNear, mFar);
    }
    return Perspective(mFieldOfView, aspect, mNear, mFar);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return ProjectionFor(Aspect());
}

Matrix4x4 Camera::ViewProjection(float aspect) const {
    return ProjectionFor(aspect) * WorldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = ProjectionMatrix().MultiplyPoint(view);
    // Depth comes from view space because ndc.z is not in metres. A negative z marks a point
    // behind the camera, whose x and y must not be used as a position on screen.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const float nx = pixel.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ny = pixel.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const Transform& t = GetTransform();
    if (mOrthographic) {
        const Vector3 offset = t.Right() * (nx * mOrthoSize * Aspect()) + t.Up() * (ny * mOrthoSize);
        return {t.Position() + offset + t.Forward() * mNear, t.Forward()};
    }
    const float tanHalf = std::tan(mFieldOfView * Mathf::Deg2Rad * 0.5f);
    // At distance 1 the view is tanHalf high on each side of the centre, so nx and ny in -1..1
    // scale straight to an offset.
    const Vector3 local{nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
    const Vector3 direction = t.Rotation() * local;
    return {t.Position() + direction.Normalized() * mNear, direction};
}

// Removal from sActive moves the last camera into the gap, so when several are tagged, disabling A
// in [A, B, C] makes C the main one, not B.
Camera* Camera::Main() {
    for (Camera* camera : sActive.Items()) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace eng
