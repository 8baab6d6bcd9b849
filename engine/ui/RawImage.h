// A rectangle of colour, optionally showing a texture or a part of one.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

#include <memory>

namespace eng {

class Texture;

/// Fills its rect (or the ellipse inside it) with its colour times the texture (white when none),
/// sampling the uv rect.
class RawImage : public Graphic {
public:
    /// The texture shown, shared with whoever made it (a render texture's camera image); may be null.
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture) { mTexture = std::move(texture); }
    /// The part of the texture shown, in texture coordinates (0,0 lower-left, 1,1 upper-right).
    UiRect UvRect() const { return mUvRect; }
    void SetUvRect(UiRect uv) { mUvRect = uv; }
    /// Shows only the ellipse inscribed in the rect (a circle in a square one), with a one-pixel soft
    /// edge; outside it nothing is drawn. Off by default.
    bool CircleMask() const { return mCircleMask; }
    void SetCircleMask(bool on) { mCircleMask = on; }

    void Populate(UiBatch& batch, const RectTransform::Placement& placement) const override;

private:
    std::shared_ptr<Texture> mTexture;
    UiRect mUvRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool mCircleMask = false;
};

} // namespace eng
