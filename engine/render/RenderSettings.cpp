// Start-up values of the fog and sky.
#include "engine/render/RenderSettings.h"

namespace eng {

void RenderSettings::Reset() {
    sFog = true;
    sFogColor = {0.72f, 0.82f, 0.93f, 1.0f};
    sFogStart = 150.0f;
    sFogEnd = 900.0f;
    sSkyTop = {0.32f, 0.55f, 0.86f, 1.0f};
    sSkyHorizon = {0.72f, 0.82f, 0.93f, 1.0f};
    sSkyGround = {0.45f, 0.47f, 0.5f, 1.0f};
    sAmbientSky = {0.62f, 0.68f, 0.78f, 1.0f};
    sAmbientGround = {0.42f, 0.4f, 0.38f, 1.0f};
}

} // namespace eng
