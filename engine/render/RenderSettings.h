// Scene-wide looks: linear distance fog and the sky gradient behind everything.
#pragma once

#include "engine/core/Color.h"

namespace eng {

/// Fog and sky shared by every camera. Colours are sRGB as in scene data.
class RenderSettings {
public:
    static bool Fog() { return sFog; }
    static void SetFog(bool on) { sFog = on; }
    static const Color& FogColor() { return sFogColor; }
    static void SetFogColor(const Color& c) { sFogColor = c; }
    /// Distance in metres where fog begins.
    static float FogStartDistance() { return sFogStart; }
    static void SetFogStartDistance(float metres) { sFogStart = metres; }
    /// Distance in metres where fog hides everything.
    static float FogEndDistance() { return sFogEnd; }
    static void SetFogEndDistance(float metres) { sFogEnd = metres; }

    /// The sky straight up.
    static const Color& SkyTopColor() { return sSkyTop; }
    static void SetSkyTopColor(const Color& c) { sSkyTop = c; }
    /// The sky at the horizon (where fog, when on, takes over).
    static const Color& SkyHorizonColor() { return sSkyHorizon; }
    static void SetSkyHorizonColor(const Color& c) { sSkyHorizon = c; }
    /// Below the horizon, where no geometry covers the view.
    static const Color& SkyGroundColor() { return sSkyGround; }
    static void SetSkyGroundColor(const Color& c) { sSkyGround = c; }

    /// Ambient light from above (lit faces pointing up get this much light in shadow).
    static const Color& AmbientSkyColor() { return sAmbientSky; }
    static void SetAmbientSkyColor(const Color& c) { sAmbientSky = c; }
    /// Ambient light bounced from the ground (faces pointing down).
    static const Color& AmbientGroundColor() { return sAmbientGround; }
    static void SetAmbientGroundColor(const Color& c) { sAmbientGround = c; }

    /// Restores the start-up look (tests, new runs).
    static void Reset();

private:
    static inline bool sFog = true;
    static inline Color sFogColor{0.72f, 0.82f, 0.93f, 1.0f};
    static inline float sFogStart = 150.0f;
    static inline float sFogEnd = 900.0f;
    static inline Color sSkyTop{0.32f, 0.55f, 0.86f, 1.0f};
    static inline Color sSkyHorizon{0.72f, 0.82f, 0.93f, 1.0f};
    static inline Color sSkyGround{0.45f, 0.47f, 0.5f, 1.0f};
    static inline Color sAmbientSky{0.62f, 0.68f, 0.78f, 1.0f};
    static inline Color sAmbientGround{0.42f, 0.4f, 0.38f, 1.0f};
};

} // namespace eng
