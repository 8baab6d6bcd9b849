// The sun: one directional light that shades lit materials and casts the shadows.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/ComponentList.h"

namespace eng {

/// A directional light shining along its object's forward axis. The first enabled one is the sun.
class Light : public Component {
public:
    /// sRGB colour of the light.
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    float Intensity() const { return mIntensity; }
    void SetIntensity(float intensity) { mIntensity = intensity; }
    bool Shadows() const { return mShadows; }
    /// Soft shadows on or off (the quality level may still turn them off).
    void SetShadows(bool on) { mShadows = on; }
    /// How dark a full shadow is, 0 (none) to 1 (no direct light at all).
    float ShadowStrength() const { return mShadowStrength; }
    void SetShadowStrength(float strength) { mShadowStrength = strength; }

    void OnEnable() override { sActive.Add(this); }
    void OnDisable() override { sActive.Remove(this); }
    /// The first enabled light on an active object, or nullptr.
    static Light* Sun() { return sActive.Items().empty() ? nullptr : sActive.Items().front(); }

private:
    Color mColor{1.0f, 0.96f, 0.88f, 1.0f};
    float mIntensity = 1.0f;
    bool mShadows = true;
    float mShadowStrength = 0.75f;

    static inline ComponentList<Light> sActive;
};

} // namespace eng
