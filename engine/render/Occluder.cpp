/*
 * Keeps each occluder in the shared active list while it is enabled.
 */
#include "engine/render/Occluder.h"

namespace eng {

void Occluder::OnEnable() {
    sActive.Add(this);
}

void Occluder::OnDisable() {
    sActive.Remove(this);
}

} // namespace eng
