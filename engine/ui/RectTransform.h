// The 2D layout of a UI element: anchors in its parent's rect, pivot, offset, size, rotation and scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas;

/// Places an element inside the rect of the nearest RectTransform (or Canvas) above it; objects without
/// either in between are skipped, so plain grouping objects do not disturb the layout. Units are the
/// canvas's reference units; the canvas scales them to screen pixels.
class RectTransform : public Component {
public:
    /// Where an element stands: its rect in its own units (pivot at the origin) and the map from those
    /// units to screen pixels (bottom-left origin, y up).
    struct Placement {
        UiRect rect;
        Affine2D toScreen;
    };

    /// Anchors as fractions of the parent rect (0,0 lower-left, 1,1 upper-right).
    Vector2 AnchorMin() const { return mAnchorMin; }
    void SetAnchorMin(Vector2 anchor) { mAnchorMin = anchor; }
    Vector2 AnchorMax() const { return mAnchorMax; }
    void SetAnchorMax(Vector2 anchor) { mAnchorMax = anchor; }
    /// Sets both anchors to one point (a fixed-size element pinned to that point of the parent).
    void SetAnchors(Vector2 anchor) { mAnchorMin = mAnchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        mAnchorMin = min;
        mAnchorMax = max;
    }
    /// The point of the element's own rect that sits at the anchored position, as fractions of its size.
    Vector2 Pivot() const { return mPivot; }
    void SetPivot(Vector2 pivot) { mPivot = pivot; }
    /// Offset of the pivot from the anchor reference point, in parent units.
    Vector2 AnchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { mAnchoredPosition = position; }
    /// Size added to the anchors' span: the element's size when both anchors coincide.
    Vector2 SizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vector2 size) { mSizeDelta = size; }
    /// Rotation about the pivot in degrees, counter-clockwise on screen.
    float RotationZ() const { return mRotationZ; }
    void SetRotationZ(float degrees) { mRotationZ = degrees; }
    Vector2 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector2 scale) { mLocalScale = scale; }

    /// True makes this element cover exactly the safe area of the screen (Input::GetSafeInsets), whatever
    /// its anchors, position and size: the parent of every HUD element that must stay clear of cut-outs.
    bool FitsSafeArea() const { return mFitsSafeArea; }
    void SetFitsSafeArea(bool fits) { mFitsSafeArea = fits; }
    /// One of the on-screen touch controls: it and everything below it are left out of drawing and of
    /// hit-testing while the last input came from a keyboard or a controller (Input::LastDevice), and are
    /// back with the next touch, in time for that touch to hit them. The object stays active throughout.
    bool TouchControl() const { return mTouchControl; }
    void SetTouchControl(bool touch) { mTouchControl = touch; }
    /// False for a touch control while the player uses a keyboard or a controller.
    bool ShownForInput() const;

    /// Sets anchors, pivot, position and size in one call (builders).
    void Configure(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                   Vector2 sizeDelta);

    /// The placement of this element given its parent's placement.
    Placement PlaceIn(const Placement& parent) const;
    /// The placement of this element now, from the current screen size (Input::ScreenWidth/Height).
    Placement CurrentPlacement() const;
    /// Own rect in own units (pivot at the origin).
    UiRect Rect() const { return CurrentPlacement().rect; }
    /// The screen-pixel bounding box of the element (bottom-left origin), rotation and scale included.
    UiRect ScreenRect() const;
    /// Whether a screen point (bottom-left origin) falls inside the element's rotated, scaled rect.
    bool Contains(Vector2 screenPoint) const;
    /// The pivot's screen position (bottom-left origin).
    Vector2 Position() const;
    /// Moves the element so that its pivot lands on a screen point, by changing the anchored position.
    void SetPosition(Vector2 screenPoint);

    /// The placement of whatever encloses an object: the nearest RectTransform or Canvas above it, or
    /// the whole screen at scale 1 when there is none.
    static Placement ParentPlacementOf(const GameObject& object);
    /// The placement of an object's own element (its RectTransform, its root canvas, or its parent's).
    static Placement PlacementOf(const GameObject& object);
    /// The screen bounding box of an element's placement.
    static UiRect ScreenBounds(const Placement& placement);

private:
    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100.0f, 100.0f};
    float mRotationZ = 0.0f;
    Vector2 mLocalScale{1.0f, 1.0f};
    bool mFitsSafeArea = false;
    bool mTouchControl = false;
};

} // namespace eng
