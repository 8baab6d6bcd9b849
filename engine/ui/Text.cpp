// A label's glyph quads, mapped from its units to the screen.
#include "engine/ui/Text.h"

#include <cmath>

namespace eng {

TextLayout::Result Text::Layout(const RectTransform::Placement& placement) const {
    TextLayout::Settings settings;
    settings.fontSize = static_cast<float>(mFontSize);
    settings.alignment = mAlignment;
    settings.horizontal = mHorizontal;
    settings.vertical = mVertical;
    settings.lineSpacing = mLineSpacing;
    settings.bestFit = mBestFit;
    settings.minSize = mMinSize;
    settings.maxSize = mMaxSize;
    settings.pixelsPerUnit = std::sqrt(std::fabs(placement.toScreen.Determinant()));
    return TextLayout::Build(Font::Default(), mText, placement.rect, settings);
}

TextLayout::Result Text::CurrentLayout() const {
    return Layout(RectTransform::PlacementOf(GetGameObject()));
}

void Text::Populate(UiBatch& batch, const RectTransform::Placement& placement) const {
    if (mText.empty()) {
        return;
    }
    const TextLayout::Result layout = Layout(placement);
    const Affine2D& m = placement.toScreen;
    const UiColor color = DrawColor();
    for (const TextLayout::GlyphQuad& g : layout.glyphs) {
        const Vector2 corners[4] = {m.Apply(g.min), m.Apply({g.max.x, g.min.y}), m.Apply(g.max),
                                    m.Apply({g.min.x, g.max.y})};
        batch.AddQuad(corners, g.uvMin, g.uvMax, color, UiSource::FontAtlas);
    }
}

} // namespace eng
