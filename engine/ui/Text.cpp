// A label's glyph quads, mapped from its units to the screen.
#include "engine/ui/Text.h"

#include <cmath>

namespace eng {

TextLayout::Settings Text::CurrentSettings(const RectTransform::Placement& placement) const {
    TextLayout::Settings settings;
    settings.fontSize = static_cast<float>(mFontSize);
    settings.alignment = mAlignment;
    settings.horizontal = mHorizontal;
    settings.vertical = mVertical;
    settings.lineSpacing = mLineSpacing;
    settings.bestFit = mBestFit;
    settings.minSize = mMinSize;
    settings.maxSize = mMaxSize;
    // The determinant is the area scale, so its root is the average linear scale: 2 by 2 gives 2,
    // and 4 by 1 also gives 2. The absolute value keeps a mirrored element from taking the root of
    // a negative number.
    settings.pixelsPerUnit = std::sqrt(std::fabs(placement.toScreen.Determinant()));
    return settings;
}

// The cached glyphs are in the element's own units, so moving the label needs no rebuild; Populate
// applies the current map each time. The key is stored with the result, so the next call compares
// against what was really built.
const TextLayout::Result& Text::Layout(const RectTransform::Placement& placement) const {
    const TextLayout::Settings settings = CurrentSettings(placement);
    if (!mCache.valid || mCache.text != mText || mCache.rect != placement.rect ||
        !(mCache.settings == settings)) {
        mCache.result = TextLayout::Build(Font::Default(), mText, placement.rect, settings);
        mCache.text = mText;
        mCache.rect = placement.rect;
        mCache.settings = settings;
        mCache.valid = true;
    }
    return mCache.result;
}

const TextLayout::Result& Text::CurrentLayout() const {
    return Layout(RectTransform::PlacementOf(GetGameObject()));
}

void Text::Populate(UiBatch& batch, const RectTransform::Placement& placement) const {
    if (mText.empty()) {
        return;
    }
    const TextLayout::Result& layout = Layout(placement);
    const Affine2D& m = placement.toScreen;
    const UiColor color = DrawColor();
    // Each glyph's corners follow the same order as its uv range, lower-left first, and are mapped
    // singly so text turns with its element.
    for (const TextLayout::GlyphQuad& g : layout.glyphs) {
        const Vector2 corners[4] = {m.Apply(g.min), m.Apply({g.max.x, g.min.y}), m.Apply(g.max),
                                    m.Apply({g.min.x, g.max.y})};
        batch.AddQuad(corners, g.uvMin, g.uvMax, color, UiSource::FontAtlas);
    }
}

} // namespace eng
