// The root of a UI tree: maps reference units to screen pixels and orders trees by sort order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace eng {

/// A screen-space overlay drawn after the 3D scene. Its rect covers the whole screen; with scaling on,
/// one unit is ScaleFactor pixels, blending the width and height ratios to the reference resolution.
/// A canvas inside another canvas is laid out and drawn as part of the outer one.
class Canvas : public Component {
public:
    /// The screen size, in units, that the layout was designed for.
    Vector2 ReferenceResolution() const { return mReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { mReferenceResolution = resolution; }
    /// 0 scales by the width ratio, 1 by the height ratio, between them a logarithmic blend.
    float MatchWidthOrHeight() const { return mMatch; }
    void SetMatchWidthOrHeight(float match) { mMatch = Mathf::Clamp01(match); }
    /// True scales so that the whole reference resolution fits inside the safe area (the screen less its
    /// cut-outs, Input::GetSafeInsets), whatever its shape: the blend of MatchWidthOrHeight is then unused,
    /// and the canvas is at least the reference size in both directions.
    bool FitsSafeArea() const { return mFitsSafeArea; }
    void SetFitsSafeArea(bool fits) { mFitsSafeArea = fits; }
    /// Fewest layout pixels (CSS pixels, points: Screen::PixelRatio screen pixels each) per unit, whatever
    /// the screen size, so that a control stays big enough for a finger on the smallest phones; 0 for none.
    float MinimumUnitSize() const { return mMinimumUnitSize; }
    void SetMinimumUnitSize(float size) { mMinimumUnitSize = size > 0.0f ? size : 0.0f; }
    /// False keeps one unit per pixel whatever the screen size.
    bool ScaleWithScreenSize() const { return mScaleWithScreenSize; }
    void SetScaleWithScreenSize(bool scale) { mScaleWithScreenSize = scale; }
    /// Canvases with higher sort orders draw on top and are hit first; equal orders keep scene order.
    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order) { mSortOrder = order; }

    /// Pixels per unit on a screen of that size.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    /// The canvas's rect (whole screen, in units, pivot at the centre) and its map to screen pixels.
    RectTransform::Placement RootPlacement(int screenWidth, int screenHeight) const;
    /// True when no canvas encloses this one.
    bool IsRootCanvas() const;

    /// Every canvas that is enabled on an active object, in the order they became so.
    static const std::vector<Canvas*>& ActiveCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 mReferenceResolution{800.0f, 600.0f};
    float mMatch = 0.0f;
    bool mScaleWithScreenSize = true;
    bool mFitsSafeArea = false;
    float mMinimumUnitSize = 0.0f;
    int mSortOrder = 0;
};

} // namespace eng
