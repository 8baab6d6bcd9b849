// A view into the scene: projection, layer mask, draw order and an optional render target.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/render/ComponentList.h"

#include <cstdint>
#include <memory>

namespace eng {

class RenderTexture;

/// What a camera clears before drawing.
enum class CameraClearFlags {
    /// The sky gradient.
    Skybox,
    /// The background colour.
    SolidColor,
    /// Only depth: draws over what earlier cameras drew.
    Depth,
    /// Nothing.
    Nothing,
};

/// Looks along its object's forward axis. Enabled cameras are drawn every frame in depth order (lowest
/// first); a disabled one draws only when Render() is called. With a target texture the image goes
/// there instead of the screen.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float FieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees) { mFieldOfView = degrees; }
    float NearClipPlane() const { return mNear; }
    void SetNearClipPlane(float metres) { mNear = metres; }
    float FarClipPlane() const { return mFar; }
    void SetFarClipPlane(float metres) { mFar = metres; }
    bool Orthographic() const { return mOrthographic; }
    void SetOrthographic(bool on) { mOrthographic = on; }
    /// Half the view height in metres for an orthographic camera.
    float OrthographicSize() const { return mOrthoSize; }
    void SetOrthographicSize(float metres) { mOrthoSize = metres; }
    /// Layers drawn, one bit per layer.
    uint32_t CullingMask() const { return mCullingMask; }
    void SetCullingMask(uint32_t mask) { mCullingMask = mask; }
    /// Draw order among cameras: lower first, so higher ones draw on top.
    float Depth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    CameraClearFlags ClearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    const Color& BackgroundColor() const { return mBackground; }
    void SetBackgroundColor(const Color& color) { mBackground = color; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return mTarget; }
    /// Renders into a texture instead of the screen; null renders to the screen again.
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }

    /// Draws this camera's view now, enabled or not. Without a graphics device yet (a headless run
    /// before its first picture) the request waits and the next drawn frame honours it, so a camera drawn
    /// only on demand never leaves its target empty.
    void Render();

    /// Width over height of what it draws into (its target texture or the screen).
    float Aspect() const;
    /// Pixel size of what it draws into.
    int PixelWidth() const;
    int PixelHeight() const;
    /// World to camera space (camera looks along +Z, +Y up), scale ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    /// Projection times view, for the given aspect.
    Matrix4x4 ViewProjection(float aspect) const;
    /// (0,0) bottom-left to (1,1) top-right; z is the distance in front of the camera in metres.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Pixels from the bottom-left corner; z is the distance in front of the camera in metres.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The ray from the camera through a pixel (from the bottom-left corner).
    Ray ScreenPointToRay(const Vector2& pixel) const;

    static Matrix4x4 Perspective(float fovDegrees, float aspect, float near, float far);
    static Matrix4x4 Ortho(float halfWidth, float halfHeight, float near, float far);

    void OnEnable() override { sActive.Add(this); }
    void OnDisable() override { sActive.Remove(this); }
    /// The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();
    /// Every enabled camera on an active object.
    static const std::vector<Camera*>& Active() { return sActive.Items(); }
    /// Cameras whose Render() came before there was a device to draw with; the renderer empties it.
    static ComponentList<Camera>& PendingRenders() { return sPending; }
    void OnDestroy() override { sPending.Remove(this); }

private:
    Matrix4x4 ProjectionFor(float aspect) const;

    float mFieldOfView = 60.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    bool mOrthographic = false;
    float mOrthoSize = 5.0f;
    uint32_t mCullingMask = LayerMask::cEverything;
    float mDepth = 0.0f;
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
    Color mBackground{0.19f, 0.3f, 0.47f, 1.0f};
    std::shared_ptr<RenderTexture> mTarget;

    static inline ComponentList<Camera> sActive;
    static inline ComponentList<Camera> sPending;
};

} // namespace eng
