// The frame: cameras in depth order, each drawn into its target texture or the screen.
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// The renderer's values are in the registry from start-up, also in headless runs that never draw.
[[maybe_unused]] const bool cValuesRegistered = (Renderer::Instance(), true);

} // namespace

// The static is built on the first call, so the constructor registers its values exactly once, and
// the lambdas there can keep `this` because the object is never copied and lives until exit.
Renderer& Renderer::Instance() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() {
    Registry& registry = Registry::Instance();
    // Reads the finished totals, not the running counters, so a query halfway through a frame
    // never sees a partial count.
    registry.Computed("Render.drawCalls", [this] { return Value::Int(mLastDrawCalls); });
    registry.Computed("Render.triangles", [this] { return Value::Int(mLastTriangles); });
    // An object without the component gives nullopt rather than a made-up value; "drawn" below
    // follows the same rule.
    registry.ObjectProperty("fieldOfView", [](GameObject& go) -> std::optional<Value> {
        const Camera* camera = go.GetComponent<Camera>();
        return camera != nullptr ? std::optional<Value>(Value::Float(camera->FieldOfView())) : std::nullopt;
    });
    registry.ObjectProperty("drawn", [](GameObject& go) -> std::optional<Value> {
        const MeshRenderer* renderer = go.GetComponent<MeshRenderer>();
        return renderer != nullptr ? std::optional<Value>(Value::Bool(renderer->IsActiveAndEnabled()))
                                   : std::nullopt;
    });
    registry.Computed("Screen.width", [] { return Value::Int(Screen::Width()); });
    registry.Computed("Screen.height", [] { return Value::Int(Screen::Height()); });
    registry.Computed(
        "Screen.pixelRatio", [] { return Value::Float(Screen::PixelRatio()); },
        [](const Value& v) {
            const auto ratio = v.AsNumberWithin(16.0);
            // A refused value returns false before Screen is touched, so the old ratio stays.
            if (!ratio || *ratio <= 0.0) {
                return false;
            }
            Screen::SetPixelRatio(static_cast<float>(*ratio));
            return true;
        });
    registry.Computed(
        "Quality.level", [] { return Value::Int(QualitySettings::GetQualityLevel()); },
        [](const Value& v) {
            const auto level = v.AsNumber();
            if (!level) {
                return false;
            }
            // The cast drops the fraction and the setter clamps the rest: 1.9 selects level 1, and
            // 7 ends at level 2.
            QualitySettings::SetQualityLevel(static_cast<int>(*level));
            return true;
        });
}

// The order matters: pending pictures and texture cameras come first, so that screen cameras can
// show this frame's pictures, and the stretch to the screen follows the last screen camera.
void Renderer::RenderFrame(Scene& scene, int width, int height, float viewScale) {
    if (Ready()) {
        // The screen's cameras draw into the view target when the view is scaled down.
        uint32_t view = 0;
        int viewWidth = width;
        int viewHeight = height;
        if (viewScale < 1.0f) {
            // Rounded to the nearest pixel and kept at 1 or more: a width of 1281 at scale 0.5
            // gives 641, and a tiny scale never asks for an empty target.
            viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * viewScale)));
            viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * viewScale)));
            // The target is kept between frames and remade only when the scaled size changes.
            if (!mViewTarget || mViewTarget->Width() != viewWidth || mViewTarget->Height() != viewHeight) {
                mViewTarget = std::make_unique<RenderTexture>(viewWidth, viewHeight);
            }
            if (mViewTarget->Bind()) {
                view = mViewTarget->Framebuffer();
            } else {
                // With `view` still 0, going back to the full size makes the cameras draw straight
                // to the screen.
                viewWidth = width;
                viewHeight = height;
            }
        }
        std::vector<Camera*> cameras;
        for (Camera* camera : Camera::Active()) {
            if (&camera->GetGameObject().GetScene() == &scene) {
                cameras.push_back(camera);
            }
        }
        // Stable, so cameras of equal depth keep their order in the active list and do not swap
        // from frame to frame.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        bool drewScreen = false;
        // Pictures asked for while there was nothing to draw with, before this frame's cameras.
        const std::vector<Camera*> pending = Camera::PendingRenders().Items();
        // Walks a copy, because each pass removes an entry from the live list.
        for (Camera* camera : pending) {
            Camera::PendingRenders().Remove(camera);
            if (&camera->GetGameObject().GetScene() == &scene) {
                RenderCamera(*camera);
            }
        }
        for (Camera* camera : cameras) {
            if (const auto& target = camera->TargetTexture()) {
                if (target->Bind()) {
                    DrawCamera(*camera, scene, target->Framebuffer(), target->Width(), target->Height(),
                               false);
                }
            }
        }
        for (Camera* camera : cameras) {
            if (!camera->TargetTexture()) {
                DrawCamera(*camera, scene, view, viewWidth, viewHeight, true);
                drewScreen = true;
            }
        }
        // Skipped when no screen camera drew, since the target would then hold nothing from this
        // frame. Only colour is copied; GL allows linear filtering for colour but not for depth.
        if (view != 0 && drewScreen) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, view);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, viewWidth, viewHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
        }
        // Binds both the read and draw targets again, so the clear below and whatever is drawn
        // after the frame reach the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!drewScreen) {
            const Color& c = RenderSettings::SkyHorizonColor();
            glViewport(0, 0, width, height);
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
    // Runs even when nothing could be drawn, so old totals do not linger. Three calls from
    // RenderCamera between frames plus 40 in this one are published as 43.
    mLastDrawCalls = mDrawCalls;
    mLastTriangles = mTriangles;
    mDrawCalls = 0;
    mTriangles = 0;
}

bool Renderer::RenderCamera(Camera& camera) {
    if (!Ready()) {
        return false;
    }
    Scene& scene = camera.GetGameObject().GetScene();
    if (const auto& target = camera.TargetTexture()) {
        if (target->Bind()) {
            DrawCamera(camera, scene, target->Framebuffer(), target->Width(), target->Height(), false);
        }
    } else {
        // Goes to the default framebuffer at full size; the scaled view target belongs to
        // RenderFrame alone.
        DrawCamera(camera, scene, 0, Screen::Width(), Screen::Height(), true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

Image Renderer::ReadScreen(int width, int height) const {
    Image image(width, height);
    if (GraphicsDevice::ContextGeneration() == 0 || image.IsEmpty()) {
        return image;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must follow each other without padding: 3 pixels take 12 bytes, which an alignment of 8
    // would stretch to 16, shifting each later row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // GL hands back the bottom row first, while callers expect the top row first.
    image.FlipVertically();
    return image;
}

} // namespace eng
