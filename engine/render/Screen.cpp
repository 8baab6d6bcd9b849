// Screen size bookkeeping.
#include "engine/render/Screen.h"

namespace eng {

void Screen::SetSize(int width, int height) {
    // A minimised window reports zero; keep the layout maths away from divisions by zero.
    sWidth = width > 0 ? width : 1;
    sHeight = height > 0 ? height : 1;
}

void Screen::SetPixelRatio(float ratio) {
    sPixelRatio = ratio >= 0.25f ? ratio : 0.25f;
}

} // namespace eng
