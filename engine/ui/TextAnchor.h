// Where a block of text sits in its rect, and what happens when it does not fit.
#pragma once

namespace eng {

/// Nine-way alignment of a text block inside its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Wrap breaks lines at the rect's width (between words, inside a word only when it alone is too
/// wide); Overflow lets lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

/// Truncate drops the lines that would stand below the rect (the first line always shows); Overflow
/// keeps them.
enum class VerticalWrapMode { Truncate, Overflow };

} // namespace eng
