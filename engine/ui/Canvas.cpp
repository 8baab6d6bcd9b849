// Canvas scaling: the blend of width and height ratios that keeps a layout readable on any screen.
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Keeps the list of enabled canvases and works out how a layout in reference units lands on the
// screen. OnEnable and OnDisable add and remove the canvas in one static list, made on first use.
// RootPlacement takes its scale from ScaleFactor, then divides the screen by it to get the rect in
// units and multiplies by it to get back to pixels.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Live();
}

void Canvas::OnEnable() {
    Live().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (!mScaleWithScreenSize || mReferenceResolution.x <= 0.0f || mReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float floor = mMinimumUnitSize * Screen::PixelRatio();
    if (mFitsSafeArea) {
        const Input::SafeInsets insets = Input::GetSafeInsets();
        const float safeWidth = static_cast<float>(screenWidth) - insets.left - insets.right;
        const float safeHeight = static_cast<float>(screenHeight) - insets.top - insets.bottom;
        // The smaller ratio lets both directions fit: 900 x 600 safe pixels for a reference of 800
        // x 600 give min(1.125, 1) = 1. The floor wins over the fit when it is larger.
        return std::max(floor,
                        std::min(safeWidth / mReferenceResolution.x, safeHeight / mReferenceResolution.y));
    }
    // Blending in log space makes a 2x-wide, 0.5x-tall screen come out at 1x for a match of 0.5.
    const float logWidth = std::log2(static_cast<float>(screenWidth) / mReferenceResolution.x);
    // For 1600 x 600 pixels, a reference of 800 x 600 and a match of 0.5, the logs are 1 and 0,
    // the blend 0.5 and the scale about 1.41.
    const float logHeight = std::log2(static_cast<float>(screenHeight) / mReferenceResolution.y);
    return std::max(floor, std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, mMatch)));
}

RectTransform::Placement Canvas::RootPlacement(int screenWidth, int screenHeight) const {
    const float scale = ScaleFactor(screenWidth, screenHeight);
    const float w = static_cast<float>(screenWidth) / scale;
    const float h = static_cast<float>(screenHeight) / scale;
    RectTransform::Placement placement;
    placement.rect = {-w * 0.5f, -h * 0.5f, w, h};
    placement.toScreen =
        Affine2D::Trs({static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f}, 0.0f,
                      {scale, scale});
    return placement;
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

} // namespace eng
