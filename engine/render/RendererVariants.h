// The drawing states the renderer's one shader is built in; included only by the renderer's sources.
#pragma once

namespace eng {

/// Bits of a shader variant: each turns on one part of the shader source.
enum ShaderVariant : int {
    VariantLit = 1,
    VariantTexture = 2,
    VariantShadows = 4,
    VariantDepth = 8,
    VariantSky = 16,
    VariantParticle = 32,
    VariantSoftShadows = 64,
    VariantStatic = 128,
};

} // namespace eng
