/*
 * Prints a Vector2 as text, for example (3, 4.5).
 */
#include "engine/core/Vector2.h"

namespace eng {

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

} // namespace eng
