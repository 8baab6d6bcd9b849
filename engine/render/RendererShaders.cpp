// The shader: one source, a program per drawing state, and the frame's uniforms for the one in use.
#include "engine/render/Renderer.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererVariants.h"

#include "engine/render/GlApi.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

namespace {

// One source for every program; the variant's defines pick the parts. Colours arrive sRGB and are
// squared into (roughly) linear light, lit there, and square-rooted back on output.
constexpr const char* cShaderSource = R"GLSL(
uniform mat4 uViewProj;
uniform mat4 uInvViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform vec4 uShadowParams;
uniform float uNormalOffset;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;

float FogAmount(vec3 world) {
    return clamp((distance(world, uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
}

#ifdef VERTEX
#if defined(SKY)
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    // The near and far planes are each at one depth, so their points, and the ray between them, vary
    // linearly across the screen: worked out per corner, interpolated, normalised per pixel.
    vec4 nearPoint = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
#elif defined(PARTICLE)
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlow;
out vec2 vCorner;
out vec4 vColor;
out float vGlow;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
    vGlow = aGlow;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
#else
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
#ifndef STATIC
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
#endif
#ifndef DEPTH
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
#endif
void main() {
#ifdef STATIC
    // Merged static meshes are already in world space with unit normals and their tint baked in.
    vec4 world = vec4(aPosition, 1.0);
#else
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#endif
    gl_Position = uViewProj * world;
#ifndef DEPTH
#ifdef STATIC
    vec3 n = aNormal;
    vec4 c = aColor;
#else
    mat3 m = mat3(model);
    // Inverse-transpose of rotation times scale, without an inverse: divide by the squared scales.
    vec3 s = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / s));
    vec4 c = aColor * iColor;
#endif
    vColor = vec4(c.rgb * c.rgb, c.a);
    vWorld = world.xyz;
    vNormal = n;
    vUV = aUV;
#endif
}
#endif
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 oColor;
#if defined(SKY)
in vec3 vRay;
void main() {
    vec3 dir = normalize(vRay);
    vec3 sky = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y))
                            : mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    oColor = vec4(sky, 1.0);
}
#elif defined(PARTICLE)
in vec2 vCorner;
in vec4 vColor;
in float vGlow;
in vec3 vWorld;
void main() {
    float r = dot(vCorner, vCorner);
    float a = vColor.a * clamp(1.0 - r, 0.0, 1.0);
    vec3 color = mix(vColor.rgb, uFogColor, FogAmount(vWorld));
    // Premultiplied: glowing particles add their light, covering ones hide what is behind.
    oColor = vec4(sqrt(color) * a, a * (1.0 - vGlow));
}
#elif defined(DEPTH)
void main() {
    oColor = vec4(1.0);
}
#else
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
#ifdef SHADOWS
// The map position is worked out per pixel rather than passed down from the vertices: the software
// rasteriser sets up every varying of every triangle on one thread, while pixels spread over all of them.
float Sunlight(vec3 n) {
    // Beyond the shadow distance and outside the map nothing is looked up.
    float fade = clamp((distance(vWorld, uEye) - uShadowParams.z) * uShadowParams.w, 0.0, 1.0);
    if (fade >= 1.0) {
        return 1.0;
    }
    vec3 p = (uShadowMatrix * vec4(vWorld + n * uNormalOffset, 1.0)).xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
#ifdef SOFT_SHADOWS
    float t = uShadowParams.x;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(t, -t), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-t, t), p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, p);
#endif
    float shadowed = 1.0 - uShadowParams.y * (1.0 - lit);
    return mix(shadowed, 1.0, fade);
}
#endif
void main() {
    vec4 base = vColor;
#ifdef TEXTURE
    vec4 t = texture(uTexture, vUV);
    base *= vec4(t.rgb * t.rgb, t.a);
#endif
    vec3 color = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, uLightDir), 0.0);
#ifdef SHADOWS
    if (direct > 0.0) {
        direct *= Sunlight(n);
    }
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    color *= ambient + uLightColor * direct;
#endif
    color = mix(color, uFogColor, FogAmount(vWorld));
    oColor = vec4(sqrt(clamp(color, 0.0, 1.0)), base.a);
}
#endif
#endif
)GLSL";

// Drops alpha and converts nothing. The sky's fragment shader mixes these values and writes them
// out without squaring or a square root, so unlike mesh colours they must stay in sRGB.
void Srgb(const Color& c, float out[3]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
}

} // namespace

// Builds every program first, then the shared GL objects, and records the context generation last.
// When a build fails, that record is not reached, so a Ready() call that found it out of date will
// try again next time.
bool Renderer::Initialise(std::string& error) {
    if (GraphicsDevice::ContextGeneration() == 0) {
        error = "no graphics device";
        return false;
    }
    mPrograms.clear();
    // Zero is a real variant (unlit, untextured), so "none in use" has to be -1. That makes the
    // next UseProgram bind its program and upload the uniforms.
    mCurrentVariant = -1;
    // Every drawing state of a mesh, for moving (instanced) and merged static geometry.
    std::vector<int> variants = {VariantSky, VariantParticle};
    // Nine mesh states, each built twice, plus sky and particle make 20 programs. Only these
    // combinations exist: shadows, for example, come only with lighting, as the shader calls
    // Sunlight inside its LIT part.
    for (const int mesh : std::initializer_list<int>{
             0, VariantTexture, VariantLit, VariantLit | VariantTexture, VariantLit | VariantShadows,
             VariantLit | VariantShadows | VariantTexture, VariantLit | VariantShadows | VariantSoftShadows,
             VariantLit | VariantShadows | VariantSoftShadows | VariantTexture, VariantDepth}) {
        variants.push_back(mesh);
        variants.push_back(mesh | VariantStatic);
    }
    for (int variant : variants) {
        std::string defines;
        // The names must match the #if tests in the shader source. Variant 133 is 128 + 4 + 1, so
        // it gets LIT, SHADOWS and STATIC. The order of the defines does not matter, as the source
        // only tests whether each is set.
        const std::pair<int, const char*> names[] = {{VariantLit, "LIT"},
                                                     {VariantTexture, "TEXTURE"},
                                                     {VariantShadows, "SHADOWS"},
                                                     {VariantDepth, "DEPTH"},
                                                     {VariantSky, "SKY"},
                                                     {VariantParticle, "PARTICLE"},
                                                     {VariantSoftShadows, "SOFT_SHADOWS"},
                                                     {VariantStatic, "STATIC"}};
        for (const auto& [bit, name] : names) {
            if ((variant & bit) != 0) {
                defines += std::string("#define ") + name + "\n";
            }
        }
        auto program = std::make_unique<GpuProgram>();
        // One failed variant fails the whole set: the programs already built are dropped, so no
        // partial set is left, and the message gains the variant's number.
        if (!program->Build(cShaderSource, defines, error)) {
            error = "shader variant " + std::to_string(variant) + ": " + error;
            mPrograms.clear();
            return false;
        }
        // glUniform1i writes to the program in use, so Use() has to come first. The sampler units
        // stay with the program, which is why they are set once here and not in UseProgram. The
        // two samplers differ in type and both start at unit 0, and GL refuses to draw with two
        // types on one unit.
        program->Use();
        glUniform1i(program->Uniform("uTexture"), 0);
        glUniform1i(program->Uniform("uShadowMap"), 1);
        mPrograms[variant] = std::move(program);
    }
    // Leaves no program bound, in step with mCurrentVariant being -1.
    glUseProgram(0);

    GLuint buffer = 0;
    // This only reserves a name; the buffer has no storage yet.
    glGenBuffers(1, &buffer);
    mInstanceBuffer = buffer;
    GLuint vao = 0;
    // The sky's vertex shader reads no attributes: gl_VertexID 0, 1 and 2 give the corners
    // (-1,-1), (3,-1) and (-1,3), one triangle that covers the screen. A core profile still needs
    // a vertex array bound to draw it.
    glGenVertexArrays(1, &vao);
    mEmptyVao = vao;
    mReadyGeneration = GraphicsDevice::ContextGeneration();
    return true;
}

// Costs one comparison while the context stays the same. When its generation has changed, the
// programs and buffers belong to a context that is gone, so everything is built anew. The error
// text is dropped here; callers only learn that drawing is not possible.
bool Renderer::Ready() {
    if (GraphicsDevice::ContextGeneration() == 0) {
        return false;
    }
    if (mReadyGeneration == GraphicsDevice::ContextGeneration()) {
        return true;
    }
    std::string error;
    return Initialise(error);
}

GpuProgram* Renderer::Program(int variant) {
    // A lookup with [] would insert an empty entry for an unknown variant; find leaves the map as
    // it was.
    const auto found = mPrograms.find(variant);
    return found != mPrograms.end() ? found->second.get() : nullptr;
}

// Uniforms belong to a program, so each switch uploads the whole frame state again. Asking for the
// current variant does nothing, so a change to mFrame reaches that program only after
// mCurrentVariant is reset or another variant has been used in between. The variant must be one
// that Initialise built.
void Renderer::UseProgram(int variant) {
    if (variant == mCurrentVariant) {
        return;
    }
    GpuProgram* program = Program(variant);
    program->Use();
    mCurrentVariant = variant;
    const FrameUniforms& f = mFrame;
    const bool depth = (variant & VariantDepth) != 0;
    // The depth variant draws from the sun, so the same vertex code gets the light's matrix in
    // uViewProj. GL_FALSE hands the matrices over as they are stored, read column by column.
    glUniformMatrix4fv(program->Uniform("uViewProj"), 1, GL_FALSE,
                       depth ? f.lightViewProjection.m.data() : f.viewProjection.m.data());
    glUniformMatrix4fv(program->Uniform("uInvViewProj"), 1, GL_FALSE, f.inverseViewProjection.m.data());
    glUniformMatrix4fv(program->Uniform("uShadowMatrix"), 1, GL_FALSE, f.shadowMatrix.m.data());
    glUniform3fv(program->Uniform("uEye"), 1, f.eye);
    glUniform3fv(program->Uniform("uLightDir"), 1, f.lightDirection);
    glUniform3fv(program->Uniform("uLightColor"), 1, f.lightColor);
    glUniform3fv(program->Uniform("uSkyAmbient"), 1, f.skyAmbient);
    glUniform3fv(program->Uniform("uGroundAmbient"), 1, f.groundAmbient);
    glUniform3fv(program->Uniform("uFogColor"), 1, f.fogColor);
    // Holds the start distance, one over the length of the ramp, and the greatest strength. With
    // (50, 0.01, 0.8), a point 100 away gets (100 - 50) * 0.01 * 0.8 = 0.4 fog.
    glUniform3fv(program->Uniform("uFog"), 1, f.fog);
    // In order: offset of the soft shadow taps, strength, distance where the fade starts, and one
    // over the fade's length. For a shadow distance of 100, SetUpShadows gives a start of 80 and a
    // factor of 0.05, so shadows are half faded at 90 and gone at 100.
    glUniform4fv(program->Uniform("uShadowParams"), 1, f.shadowParams);
    // World units along the surface normal, one and a half shadow texels as set by SetUpShadows.
    // Moving the lookup off the surface keeps a lit face from shadowing itself.
    glUniform1f(program->Uniform("uNormalOffset"), f.normalOffset);
    // The sky colours are read from RenderSettings at the switch, not from mFrame. One array
    // serves all three because glUniform3fv copies the values during the call.
    float sky[3];
    Srgb(RenderSettings::SkyTopColor(), sky);
    glUniform3fv(program->Uniform("uSkyTop"), 1, sky);
    Srgb(RenderSettings::SkyHorizonColor(), sky);
    glUniform3fv(program->Uniform("uSkyHorizon"), 1, sky);
    Srgb(RenderSettings::SkyGroundColor(), sky);
    glUniform3fv(program->Uniform("uSkyGround"), 1, sky);
}

} // namespace eng
