// Breaks a string into lines and places its glyphs inside a rect, in the element's own units.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <vector>

namespace eng {

/// The layout of one label; pure CPU work, so it is the same with or without a screen.
class TextLayout {
public:
    struct Settings {
        /// Em size in the element's units.
        float fontSize = 14.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        /// Multiplies the font's line height.
        float lineSpacing = 1.0f;
        /// Screen pixels per unit, to pick the baked size that stays sharp.
        float pixelsPerUnit = 1.0f;
        /// Best fit ignores fontSize and takes the largest whole size in [minSize, maxSize] at which
        /// every line fits the rect's width and the block its height (minSize when none does).
        bool bestFit = false;
        int minSize = 10;
        int maxSize = 40;

        bool operator==(const Settings&) const = default;
    };
    /// A glyph's quad in units (y up) with the atlas coordinates of its lower-left and upper-right corners.
    struct GlyphQuad {
        Vector2 min;
        Vector2 max;
        Vector2 uvMin;
        Vector2 uvMax;
    };
    struct Result {
        std::vector<GlyphQuad> glyphs;
        /// The lines shown, in UTF-8, without the spaces at which they were broken.
        std::vector<std::string> lines;
        /// Width of the widest line shown and height of the block shown, in units.
        float width = 0.0f;
        float height = 0.0f;
        /// The em size used: the settings' size, or the one best fit chose.
        float fontSize = 0.0f;
    };

    /// Lays out UTF-8 text ("\n" breaks a line) in a rect.
    static Result Build(const Font& font, const std::string& text, const UiRect& rect,
                        const Settings& settings);
};

} // namespace eng
