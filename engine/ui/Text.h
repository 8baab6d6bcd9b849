// A label: a string drawn in DejaVu Sans inside its rect, aligned, wrapped and coloured.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace eng {

/// Draws UTF-8 text at a font size in canvas units, or with best fit at the largest size that fits.
class Text : public Graphic {
public:
    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    /// Em size in canvas units (14 by default).
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size; }
    TextAnchor Alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return mHorizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { mHorizontal = mode; }
    VerticalWrapMode VerticalOverflow() const { return mVertical; }
    void SetVerticalOverflow(VerticalWrapMode mode) { mVertical = mode; }
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing) { mLineSpacing = spacing; }
    /// Best fit shrinks or grows the text between the min and max sizes to fill its rect.
    bool BestFit() const { return mBestFit; }
    void SetBestFit(bool bestFit) { mBestFit = bestFit; }
    int BestFitMinSize() const { return mMinSize; }
    int BestFitMaxSize() const { return mMaxSize; }
    void SetBestFitRange(int minSize, int maxSize) {
        mMinSize = minSize;
        mMaxSize = maxSize;
    }

    /// The layout at a placement (what Populate draws), for measuring and tests. Kept until the text,
    /// its settings or its rect change, so an unchanged label costs no layout work per frame; the
    /// reference is valid until the next call.
    const TextLayout::Result& Layout(const RectTransform::Placement& placement) const;
    /// The layout where the element stands now.
    const TextLayout::Result& CurrentLayout() const;

    void Populate(UiBatch& batch, const RectTransform::Placement& placement) const override;

private:
    TextLayout::Settings CurrentSettings(const RectTransform::Placement& placement) const;

    struct CachedLayout {
        bool valid = false;
        std::string text;
        TextLayout::Settings settings;
        UiRect rect;
        TextLayout::Result result;
    };

    mutable CachedLayout mCache;
    std::string mText;
    int mFontSize = 14;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    HorizontalWrapMode mHorizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVertical = VerticalWrapMode::Truncate;
    float mLineSpacing = 1.0f;
    bool mBestFit = false;
    int mMinSize = 10;
    int mMaxSize = 40;
};

} // namespace eng
