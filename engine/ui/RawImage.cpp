// A raw image as one quad.
#include "engine/ui/RawImage.h"

namespace eng {

// The corners run counter-clockwise from the lower-left and are mapped one by one, so a rotated
// element draws a rotated quad. Without a texture the source is plain white.
void RawImage::Populate(UiBatch& batch, const RectTransform::Placement& placement) const {
    const UiRect& r = placement.rect;
    const Affine2D& m = placement.toScreen;
    const Vector2 corners[4] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()),
                                m.Apply({r.x, r.y + r.height})};
    batch.AddQuad(corners, mUvRect.Min(), mUvRect.Max(), DrawColor(),
                  mTexture ? UiSource::Texture : UiSource::White, mTexture, mCircleMask);
}

} // namespace eng
