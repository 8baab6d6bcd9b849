// Anchor-based layout: each element's rect and screen map computed from its parent's, on demand.
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

namespace {

// Each axis has its own fraction, and fractions are not clamped: outside 0 to 1 the result lies
// beyond a or b.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

/// The anchor reference point and the anchors' span in parent units.
void AnchorFrame(const RectTransform& rt, const UiRect& parentRect, Vector2 pivot, Vector2& reference,
                 Vector2& span) {
    // With a parent running from x -50 to 50 and anchors at 0.25 and 0.75, min is -25, max is 25
    // and the span 50; a pivot of 0.5 puts the reference at 0.
    const Vector2 min = Lerp2(parentRect.Min(), parentRect.Max(), rt.AnchorMin());
    const Vector2 max = Lerp2(parentRect.Min(), parentRect.Max(), rt.AnchorMax());
    span = max - min;
    reference = Lerp2(min, max, pivot);
}

RectTransform::Placement ScreenPlacement() {
    RectTransform::Placement placement;
    placement.rect = {0.0f, 0.0f, static_cast<float>(Input::ScreenWidth()),
                      static_cast<float>(Input::ScreenHeight())};
    return placement;
}

} // namespace

void RectTransform::Configure(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                              Vector2 sizeDelta) {
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
    mPivot = pivot;
    mAnchoredPosition = anchoredPosition;
    mSizeDelta = sizeDelta;
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    // This branch returns early, so rotation and scale are ignored as well; the pivot only moves
    // the rect's origin.
    if (mFitsSafeArea) {
        // The safe area's corners in screen pixels, brought into the parent's units.
        const Input::SafeInsets insets = Input::GetSafeInsets();
        const Affine2D fromScreen = parent.toScreen.Inverse();
        const Vector2 low = fromScreen.Apply({insets.left, insets.bottom});
        // Insets are measured inward from the screen's edges, so right and top are subtracted from
        // its size.
        const Vector2 high = fromScreen.Apply({static_cast<float>(Input::ScreenWidth()) - insets.right,
                                               static_cast<float>(Input::ScreenHeight()) - insets.top});
        const Vector2 size{std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)};
        Placement placement;
        placement.rect = {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
        // The offset cancels the rect's negative origin, so the lower-left corner lands on low
        // whatever the pivot.
        placement.toScreen = parent.toScreen *
                             Affine2D::Trs(low + Vector2{mPivot.x * size.x, mPivot.y * size.y}, 0.0f, {1, 1});
        return placement;
    }
    Vector2 reference;
    Vector2 span;
    AnchorFrame(*this, parent.rect, mPivot, reference, span);
    // A negative size delta shrinks the element inside its anchors: span 50 with delta -20 gives
    // 30, and -60 stops at 0.
    const Vector2 size{std::max(0.0f, span.x + mSizeDelta.x), std::max(0.0f, span.y + mSizeDelta.y)};
    Placement placement;
    placement.rect = {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
    // The local map applies first, then the parent's. The rect stays unscaled, so children lay out
    // against the unscaled size and inherit scale and rotation through toScreen.
    placement.toScreen =
        parent.toScreen * Affine2D::Trs(reference + mAnchoredPosition, mRotationZ, mLocalScale);
    return placement;
}

// Nothing is cached: each call walks up the ancestors, so a change to one of them shows at once.
RectTransform::Placement RectTransform::CurrentPlacement() const {
    return PlacementOf(GetGameObject());
}

UiRect RectTransform::ScreenRect() const {
    return ScreenBounds(CurrentPlacement());
}

// Testing in the element's own units keeps the test exact under rotation, where ScreenRect would
// also take in the empty corners.
bool RectTransform::Contains(Vector2 screenPoint) const {
    const Placement placement = CurrentPlacement();
    return placement.rect.Contains(placement.toScreen.Inverse().Apply(screenPoint));
}

Vector2 RectTransform::Position() const {
    return CurrentPlacement().toScreen.Apply(Vector2::Zero());
}

// Solves PlaceIn's anchored translation for the offset: a point at parent x 30 with the reference
// at 50 stores -20.
void RectTransform::SetPosition(Vector2 screenPoint) {
    const Placement parent = ParentPlacementOf(GetGameObject());
    Vector2 reference;
    Vector2 span;
    AnchorFrame(*this, parent.rect, mPivot, reference, span);
    mAnchoredPosition = parent.toScreen.Inverse().Apply(screenPoint) - reference;
}

// Recurses with PlacementOf up the hierarchy, ending at a root canvas or at an object without a
// parent.
RectTransform::Placement RectTransform::ParentPlacementOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? PlacementOf(parent->GetGameObject()) : ScreenPlacement();
}

RectTransform::Placement RectTransform::PlacementOf(const GameObject& object) {
    // Checked first, so a RectTransform on a root canvas's own object does not affect its
    // placement.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->RootPlacement(Input::ScreenWidth(), Input::ScreenHeight());
    }
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        return rt->PlaceIn(ParentPlacementOf(object));
    }
    return ParentPlacementOf(object);
}

UiRect RectTransform::ScreenBounds(const Placement& placement) {
    const UiRect& r = placement.rect;
    // Rotation can make any corner the extreme one, so all four are mapped: a 100 by 100 square
    // turned 45 degrees needs a box about 141 wide.
    const Vector2 corners[4] = {
        placement.toScreen.Apply(r.Min()), placement.toScreen.Apply({r.x + r.width, r.y}),
        placement.toScreen.Apply(r.Max()), placement.toScreen.Apply({r.x, r.y + r.height})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Looks at this element's own flag only, not at its ancestors'.
bool RectTransform::ShownForInput() const {
    return !mTouchControl || Input::LastDevice() == Input::Device::Touch;
}

} // namespace eng
