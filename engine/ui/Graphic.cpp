// Default hit test of a graphic: its rotated, scaled rect.
#include "engine/ui/Graphic.h"

namespace eng {

bool Graphic::HitTest(Vector2 screenPoint, const RectTransform::Placement& placement) const {
    return placement.rect.Contains(placement.toScreen.Inverse().Apply(screenPoint));
}

} // namespace eng
