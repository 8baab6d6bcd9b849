// The frame: cameras in depth order, each with its shadow pass, opaque, sky, transparent and particles.
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

namespace eng {

namespace {

// Draws a scene camera by camera: shadow casters, opaque meshes, sky, transparent meshes,
// particles. RenderFrame and RenderCamera first call Ready, which rebuilds the programs for a new
// GL context, then DrawCamera. That fills mFrame, sorts the visible meshes into draw groups and
// uploads their instance data in one go; UseProgram then copies mFrame into each program it
// switches to, so mFrame must be complete before the first draw. The flags here are ORed into the
// key of a program, each adding one define to the shared source: 1 + 2 + 4 = 7 is lit, textured
// and shadowed.
enum Variant : int {
    VariantLit = 1,
    VariantTexture = 2,
    VariantShadows = 4,
    VariantDepth = 8,
    VariantSky = 16,
    VariantParticle = 32,
    VariantSoftShadows = 64,
    VariantStatic = 128,
};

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
uniform float uReceive;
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
    if (direct > 0.0 && uReceive > 0.5) {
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

// Sixteen matrix floats and four colour floats, 80 bytes. It must equal the size of InstanceData,
// which UploadInstances copies as raw memory, and match shader locations 4 to 8.
constexpr size_t cInstanceStride = sizeof(float) * 20;

// Squares like the shader does for vertex and texture colours, so all lighting sums are in the
// same space. The scale comes after the square and so multiplies light, not the sRGB value: 0.5 at
// scale 2 gives 0.25 * 2 = 0.5.
void Linear(const Color& c, float scale, float out[3]) {
    out[0] = c.r * c.r * scale;
    out[1] = c.g * c.g * scale;
    out[2] = c.b * c.b * scale;
}

// For the sky colours, which stay unsquared because the sky shader writes its mix straight out
// without the closing square root.
void Srgb(const Color& c, float out[3]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
}

void Copy(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The layer must be 0 to 31, since a wider shift of a 32-bit value is undefined. Mask 5 has bits 0
// and 2 set, so it accepts layer 2 and rejects layer 1.
bool OnLayer(uint32_t mask, int layer) {
    return (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

// The renderer's values are in the registry from start-up, also in headless runs that never draw.
[[maybe_unused]] const bool cValuesRegistered = (Renderer::Instance(), true);

} // namespace

Renderer& Renderer::Instance() {
    static Renderer renderer;
    return renderer;
}

// The body only registers callbacks and makes no GL call, so it can run at start-up before a
// context exists. The counters shown are those of the last finished frame, not the ones still
// being added up.
Renderer::Renderer() {
    Registry& registry = Registry::Instance();
    registry.Computed("Render.drawCalls", [this] { return Value::Int(mLastDrawCalls); });
    registry.Computed("Render.triangles", [this] { return Value::Int(mLastTriangles); });
    registry.ObjectProperty("fieldOfView", [](GameObject& go) -> std::optional<Value> {
        const Camera* camera = go.GetComponent<Camera>();
        return camera != nullptr ? std::optional<Value>(Value::Float(camera->FieldOfView())) : std::nullopt;
    });
    registry.Computed("Screen.width", [] { return Value::Int(Screen::Width()); });
    registry.Computed("Screen.height", [] { return Value::Int(Screen::Height()); });
    // A value without a number is refused with false. Otherwise the fraction is cut off and the
    // setter clamps the level, so 1.9 selects level 1 and 7 selects level 2, both reported as
    // accepted.
    registry.Computed(
        "Quality.level", [] { return Value::Int(QualitySettings::GetQualityLevel()); },
        [](const Value& v) {
            const auto level = v.AsNumber();
            if (!level) {
                return false;
            }
            QualitySettings::SetQualityLevel(static_cast<int>(*level));
            return true;
        });
}

// Builds every program up front, then the instance buffer and the empty vertex array. The first
// shader that fails empties the program table and puts its variant number in front of the error
// text. Needs a current GL context.
bool Renderer::Initialise(std::string& error) {
    if (GraphicsDevice::ContextGeneration() == 0) {
        error = "no graphics device";
        return false;
    }
    mPrograms.clear();
    mCurrentVariant = -1;
    // Every drawing state of a mesh, for moving (instanced) and merged static geometry.
    std::vector<int> variants = {VariantSky, VariantParticle};
    // These nine combinations, each with and without the static flag, cover what DrawCamera can
    // ask for: shadows come only with lighting, and soft shadows only with shadows. UseProgram
    // expects to find its program, so a new combination in variantOf has to be added here as well.
    for (const int mesh : std::initializer_list<int>{
             0, VariantTexture, VariantLit, VariantLit | VariantTexture, VariantLit | VariantShadows,
             VariantLit | VariantShadows | VariantTexture, VariantLit | VariantShadows | VariantSoftShadows,
             VariantLit | VariantShadows | VariantSoftShadows | VariantTexture, VariantDepth}) {
        variants.push_back(mesh);
        variants.push_back(mesh | VariantStatic);
    }
    for (int variant : variants) {
        // Variant 130, for example, is 128 + 2 and so gets the TEXTURE and STATIC defines.
        std::string defines;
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
        if (!program->Build(cShaderSource, defines, error)) {
            error = "shader variant " + std::to_string(variant) + ": " + error;
            mPrograms.clear();
            return false;
        }
        // Sampler units are stored in the program itself, so setting them once is enough, but the
        // program must be in use while they are set. Unit 0 is the material's texture and unit 1
        // the shadow map, as bound in DrawGroupNow and DrawCamera.
        program->Use();
        glUniform1i(program->Uniform("uTexture"), 0);
        glUniform1i(program->Uniform("uShadowMap"), 1);
        mPrograms[variant] = std::move(program);
    }
    glUseProgram(0);

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    mInstanceBuffer = buffer;
    // The sky triangle has no vertex data, yet a core profile context refuses to draw without a
    // vertex array bound.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    mEmptyVao = vao;
    // Recorded last, so that after a failed build the numbers still differ and Ready tries again
    // on its next call.
    mReadyGeneration = GraphicsDevice::ContextGeneration();
    return true;
}

// Generation 0 means there is no context. A matching generation means the programs and buffers
// belong to the current context; a different one means their names are gone and all of them are
// built again. The error text is dropped here, and callers just do not draw.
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
    const auto found = mPrograms.find(variant);
    return found != mPrograms.end() ? found->second.get() : nullptr;
}

// Switches programs and loads the whole of mFrame into the new one, as uniforms belong to a
// program and may date from another camera. Asking for the current variant again does nothing, so
// code that changes mFrame or binds another program must set mCurrentVariant to -1 first.
void Renderer::UseProgram(int variant) {
    if (variant == mCurrentVariant) {
        return;
    }
    GpuProgram* program = Program(variant);
    program->Use();
    mCurrentVariant = variant;
    const FrameUniforms& f = mFrame;
    // Depth variants are drawn from the sun's point of view, so the same uniform receives the
    // light's matrix instead of the camera's.
    const bool depth = (variant & VariantDepth) != 0;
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
    glUniform3fv(program->Uniform("uFog"), 1, f.fog);
    glUniform4fv(program->Uniform("uShadowParams"), 1, f.shadowParams);
    glUniform1f(program->Uniform("uNormalOffset"), f.normalOffset);
    float sky[3];
    Srgb(RenderSettings::SkyTopColor(), sky);
    glUniform3fv(program->Uniform("uSkyTop"), 1, sky);
    Srgb(RenderSettings::SkyHorizonColor(), sky);
    glUniform3fv(program->Uniform("uSkyHorizon"), 1, sky);
    Srgb(RenderSettings::SkyGroundColor(), sky);
    glUniform3fv(program->Uniform("uSkyGround"), 1, sky);
}

// Takes indices, not triangles: a cube of 36 indices drawn 10 times adds one draw call and 120
// triangles. The cast comes before the multiplication so that large instance counts do not
// overflow an int.
void Renderer::Count(int indexCount, int instances) {
    ++mDrawCalls;
    mTriangles += static_cast<long long>(indexCount / 3) * instances;
}

// Replaces the whole buffer once per camera. It has to run after the last instance is added and
// before the first draw, because each group reads its part by offset. Giving the buffer new
// storage lets the driver keep the old one for draws still in flight.
void Renderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(InstanceData)),
                 mInstances.data(), GL_STREAM_DRAW);
}

// Expects UseProgram to have been called with the group's variant. A mesh that does not bind is
// skipped and not counted.
void Renderer::DrawGroupNow(const DrawGroup& group) {
    if (!group.mesh->Bind()) {
        return;
    }
    // Merged static meshes are drawn as they are; moving ones read their matrices and colours per instance.
    if ((group.variant & VariantStatic) == 0) {
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        // The instanced draw call used here has no first-instance argument, so the attribute
        // pointers are moved instead. For firstInstance 3 the base is 240 bytes: the matrix
        // columns start at 240, 256, 272 and 288, and the colour at 304. A divisor of 1 steps them
        // once per instance rather than per vertex.
        const size_t base = group.firstInstance * cInstanceStride;
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(cInstanceStride),
                                  reinterpret_cast<const void*>(base + i * sizeof(float) * 4));
            glVertexAttribDivisor(4 + i, 1);
        }
    }
    // A group without a texture leaves unit 0 as it was; its variant lacks the TEXTURE define, so
    // the shader does not sample it.
    if (group.texture != nullptr) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, group.texture->Handle());
    }
    // Groups that share a program can differ in this flag, and UseProgram returns early for an
    // unchanged variant, so it is set at each draw.
    if (GpuProgram* program = Program(mCurrentVariant)) {
        glUniform1f(program->Uniform("uReceive"), group.receiveShadows ? 1.0f : 0.0f);
    }
    const int indexCount = group.mesh->TriangleCount() * 3;
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, group.instanceCount);
    Count(indexCount, group.instanceCount);
}

// Fits the sun's orthographic box around the near part of the camera's view and fills the shadow
// fields of the frame. Returns false with the frame untouched when the quality level, the sun or
// its strength rules shadows out.
bool Renderer::SetUpShadows(const Camera& camera, float far, FrameUniforms& frame) const {
    const QualityLevel& quality = QualitySettings::Current();
    const Light* sun = Light::Sun();
    if (!quality.shadows || sun == nullptr || !sun->Shadows() || sun->ShadowStrength() <= 0.0f) {
        return false;
    }
    const Transform& ct = camera.GetTransform();
    const float distance = std::min(quality.shadowDistance, far);
    // A sphere around the near part of the view: it does not change size as the camera turns, so the
    // shadow map's texels stay put and the edges do not crawl.
    const float tanV = std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f);
    const float tanH = tanV * camera.Aspect();
    const float half = distance * 0.5f;
    // The root is the distance from the middle of the view slice to a far corner. At 100 m, 60
    // degrees and 16:9 it is about 128 m, and three quarters of it about 96 m. The smaller sphere
    // gives finer texels but may leave the far corners outside the map, where the shader returns
    // full sunlight.
    const float radius = std::sqrt(half * half + (distance * tanH) * (distance * tanH) +
                                   (distance * tanV) * (distance * tanV)) *
                         0.75f;
    const Vector3 centre = ct.Position() + ct.Forward() * half;
    const Quaternion rotation = sun->GetTransform().Rotation();
    const Vector3 forward = rotation * Vector3::Forward();
    const int size = quality.shadowResolution;
    // The sun's box moves in steps of a whole number of texels, a sixteenth of its width, and is that
    // much larger than the sphere so that it still holds it between steps. Between steps the static
    // casters' map is reused; the texels never shift against the ground, so edges do not crawl.
    constexpr float cStepsPerBox = 16.0f;
    const float boxRadius = radius * cStepsPerBox / (cStepsPerBox - 1.0f);
    const float texel = 2.0f * boxRadius / static_cast<float>(size);
    // With radius 96 and size 1536, the box radius is 102.4, a texel 0.133 m and a step 48 texels
    // or 6.4 m. Rounding shifts the centre by at most 3.2 m along each axis, within the 6.4 m
    // margin. The lower limit of one texel keeps the step above zero for tiny maps.
    const float step = texel * std::max(1.0f, std::round(static_cast<float>(size) / (2.0f * cStepsPerBox)));
    // Rounding is done in the sun's own axes, because the texel grid lies along them; rounding in
    // world axes would shift the map by fractions of a texel. With a step of 6.4, a coordinate of
    // 100 becomes 16 * 6.4 = 102.4.
    Vector3 local = Quaternion::Inverse(rotation) * centre;
    local.x = std::round(local.x / step) * step;
    local.y = std::round(local.y / step) * step;
    local.z = std::round(local.z / step) * step;
    const Vector3 snapped = rotation * local;
    // Casters up to this far towards the sun from the sphere still throw their shadows into it.
    constexpr float cPullBack = 200.0f;
    const Vector3 eye = snapped - forward * (boxRadius + cPullBack);
    const Matrix4x4 view = Matrix4x4::TRS(eye, rotation, Vector3::One()).Inverse();
    // The depth range starts at the pulled-back eye and ends one box radius beyond the centre. For
    // a box radius of 102.4 the eye is 302.4 m before the centre and the range is 404.8 m long.
    const Matrix4x4 projection = Camera::Ortho(boxRadius, boxRadius, 0.0f, 2.0f * boxRadius + cPullBack);
    frame.lightViewProjection = projection * view;
    // Maps clip coordinates from -1..1 to the 0..1 of texture lookups: -1 becomes 0 and 1 becomes
    // 1. The projection is orthographic, so the shader can use the result without dividing by w.
    Matrix4x4 bias;
    bias.Set(0, 0, 0.5f);
    bias.Set(1, 1, 0.5f);
    bias.Set(2, 2, 0.5f);
    bias.Set(0, 3, 0.5f);
    bias.Set(1, 3, 0.5f);
    bias.Set(2, 3, 0.5f);
    frame.shadowMatrix = bias * frame.lightViewProjection;
    // In order: the soft lookup offset of 0.75 texel in map coordinates, the strength, the
    // distance where the fade begins, and one over the fade's length. For 100 m the fade starts at
    // 80 m with factor 0.05, so a point 90 m away is half faded. The small minimum avoids a
    // division by zero.
    frame.shadowParams[0] = 0.75f / static_cast<float>(size);
    frame.shadowParams[1] = std::clamp(sun->ShadowStrength(), 0.0f, 1.0f);
    frame.shadowParams[2] = distance * 0.8f;
    frame.shadowParams[3] = 1.0f / std::max(distance * 0.2f, 1e-3f);
    // One and a half texels in metres. The shader moves its lookup point this far along the
    // normal, so a surface does not fall into its own shadow through the map's coarseness.
    frame.normalOffset = texel * 1.5f;
    return true;
}

// Draws one camera into the given framebuffer, with shadows only when toScreen is set. Ready must
// have succeeded before. At the end blending is off, depth writes are on and no program is in use,
// but the framebuffer stays bound, so callers bind the screen again themselves.
void Renderer::DrawCamera(Camera& camera, Scene& scene, uint32_t framebuffer, int width, int height,
                          bool toScreen) {
    const QualityLevel& quality = QualitySettings::Current();
    // The quality level can shorten the view but not lengthen it: a far plane of 5000 under a draw
    // distance of 350 gives 350. The 0.01 above the near plane keeps the projection's depth range
    // from becoming empty or negative.
    const float far =
        std::max(camera.NearClipPlane() + 0.01f, std::min(camera.FarClipPlane(), quality.drawDistance));
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 projection =
        camera.Orthographic()
            ? Camera::Ortho(camera.OrthographicSize() * aspect, camera.OrthographicSize(),
                            camera.NearClipPlane(), far)
            : Camera::Perspective(camera.FieldOfView(), aspect, camera.NearClipPlane(), far);
    const uint32_t mask = camera.CullingMask();
    const Transform& ct = camera.GetTransform();
    const Vector3 eye = ct.Position();

    FrameUniforms& f = mFrame;
    // Starts from the defaults, so that a missing sun or fog switched off does not leave the
    // previous camera's values in place.
    f = FrameUniforms{};
    f.viewProjection = projection * view;
    f.inverseViewProjection = f.viewProjection.Inverse();
    Copy(eye, f.eye);
    if (const Light* sun = Light::Sun()) {
        // The sun's forward axis is the way its light travels; the shader needs the direction
        // towards the sun for its dot product with the normal.
        Copy(-(sun->GetTransform().Rotation() * Vector3::Forward()), f.lightDirection);
        Linear(sun->GetColor(), sun->Intensity(), f.lightColor);
    }
    Linear(RenderSettings::AmbientSkyColor(), 1.0f, f.skyAmbient);
    Linear(RenderSettings::AmbientGroundColor(), 1.0f, f.groundAmbient);
    Linear(RenderSettings::FogColor(), 1.0f, f.fogColor);
    if (RenderSettings::Fog()) {
        // Fog always closes before the far plane, so nothing pops in at the end of the view.
        const float end = std::min(RenderSettings::FogEndDistance(), far);
        // The cap at 60 percent of the end keeps a gradual ramp when the view is short: an end of
        // 200 moves a start of 150 to 120. With start 150 and end 350 the factor is 1/200, so a
        // point 250 m away is half fogged.
        const float start = std::min(RenderSettings::FogStartDistance(), end * 0.6f);
        f.fog[0] = start;
        f.fog[1] = 1.0f / std::max(end - start, 1e-3f);
        f.fog[2] = 1.0f;
    }
    // The order matters: the map is only ensured once a camera is known to need shadows. If that
    // fails, the flag is false and unshadowed variants are chosen, so the shadow values already in
    // the frame are not used.
    const bool shadows =
        toScreen && SetUpShadows(camera, far, f) && mShadowMap.Ensure(quality.shadowResolution);
    const Frustum frustum(f.viewProjection);
    const Frustum lightFrustum(f.lightViewProjection);

    // The build count is part of the shadow key below, so newly merged meshes also force the
    // static casters to be drawn again.
    if (mBatcher.IsStale(scene)) {
        mBatcher.Rebuild(scene);
        ++mBatchBuilds;
    }
    // The static casters' map is kept while the sun's box, the merged meshes and the layers stay put.
    const StaticShadowKey shadowKey{f.lightViewProjection, mask, mBatchBuilds, mShadowMap.Serial()};
    // Decided before the batches are walked, because static casters are only collected when their
    // map is to be redrawn. Just one key is kept, so two screen cameras with different boxes or
    // masks replace each other's map in every frame.
    const bool drawStaticCasters = shadows && !(mStaticShadowValid && shadowKey == mStaticShadowKey);

    mInstances.clear();
    std::vector<DrawGroup> opaque;
    std::vector<DrawGroup> transparent;
    std::vector<DrawGroup> staticCasters;
    std::vector<DrawGroup> casters;
    const bool softShadows = quality.softShadows;
    // Picks the program for a mesh. Lit and textured with soft shadows gives 1 + 2 + 4 + 64 = 71;
    // an unlit textured mesh gives 2 whether or not shadows are on.
    auto variantOf = [shadows, softShadows](bool lit, bool textured) {
        int v = lit ? VariantLit : 0;
        if (textured) {
            v |= VariantTexture;
        }
        if (lit && shadows) {
            v |= softShadows ? VariantShadows | VariantSoftShadows : VariantShadows;
        }
        return v;
    };
    for (const StaticBatcher::Batch& batch : mBatcher.Batches()) {
        if (!OnLayer(mask, batch.layer)) {
            continue;
        }
        if (frustum.Intersects(batch.bounds)) {
            opaque.push_back({batch.mesh.get(),
                              variantOf(batch.lit, batch.texture != nullptr) | VariantStatic,
                              batch.texture.get(), batch.receiveShadows, 0, 1,
                              (batch.bounds.center - eye).SqrMagnitude()});
        }
        // Tested apart from the view, since a batch outside the picture can still throw its shadow
        // into it.
        if (drawStaticCasters && batch.castShadows && lightFrustum.Intersects(batch.bounds)) {
            staticCasters.push_back(
                {batch.mesh.get(), VariantDepth | VariantStatic, nullptr, false, 0, 1, 0.0f});
        }
    }

    // Moving renderers: grouped by mesh and drawing state, then drawn instanced.
    struct Pending {
        // Instances are gathered per group first, because one draw needs its instances side by
        // side in the shared buffer while renderers come in no such order.
        DrawGroup group;
        std::vector<InstanceData> instances;
    };
    // The key holds what cannot change within one instanced draw. Colour is left out as it travels
    // with each instance, so materials that differ only in colour share a draw. Casters need only
    // the mesh, since the depth programs use neither colour nor texture.
    std::map<std::tuple<Mesh*, int, Texture*, bool>, Pending> groups;
    std::map<Mesh*, Pending> casterGroups;
    for (MeshRenderer* renderer : MeshRenderer::Active()) {
        const GameObject& go = renderer->GetGameObject();
        const std::shared_ptr<Material>& material = renderer->GetSharedMaterial();
        // Static opaque renderers were merged into the cells above.
        if (!material || (renderer->IsStatic() && !material->IsTransparent()) || &go.GetScene() != &scene ||
            !OnLayer(mask, go.Layer())) {
            continue;
        }
        Mesh* mesh = renderer->GetMesh();
        if (mesh == nullptr || mesh->TriangleCount() == 0) {
            continue;
        }
        const Matrix4x4 model = Matrix4x4::LocalToWorld(renderer->GetTransform());
        const Bounds bounds = Frustum::TransformBounds(mesh->GetBounds(), model);
        InstanceData instance;
        std::copy(model.m.begin(), model.m.end(), instance.model);
        const Color& c = material->GetColor();
        instance.color[0] = c.r;
        instance.color[1] = c.g;
        instance.color[2] = c.b;
        instance.color[3] = c.a;
        // Comes before the view test below, whose continue would otherwise drop casters that are
        // off-screen but shade something visible. Transparent materials cast nothing.
        if (shadows && renderer->CastShadows() && !material->IsTransparent() &&
            lightFrustum.Intersects(bounds)) {
            Pending& p = casterGroups[mesh];
            p.group.mesh = mesh;
            p.group.variant = VariantDepth;
            p.instances.push_back(instance);
        }
        if (!frustum.Intersects(bounds)) {
            continue;
        }
        Texture* texture = material->GetTexture().get();
        const int variant = variantOf(material->IsLit(), texture != nullptr);
        if (material->IsTransparent()) {
            // Each transparent renderer stays a group of its own, so that it can be sorted by
            // distance. Its index is the size of the array before the push that follows, so the
            // two statements must keep this order.
            transparent.push_back({mesh, variant, texture, renderer->ReceiveShadows(), mInstances.size(), 1,
                                   (bounds.center - eye).SqrMagnitude()});
            mInstances.push_back(instance);
            continue;
        }
        Pending& p = groups[{mesh, variant, texture, renderer->ReceiveShadows()}];
        const float distance = (bounds.center - eye).SqrMagnitude();
        // The group takes the distance of its nearest instance: squared distances of 400, 25 and
        // 90 sort the whole draw at 25. The zero offset and count written here are filled in once
        // all renderers have been seen.
        if (p.instances.empty() || distance < p.group.sortDistance) {
            p.group = {mesh, variant, texture, renderer->ReceiveShadows(), 0, 0, distance};
        }
        p.instances.push_back(instance);
    }
    // Appends each group's instances as one run behind the transparent ones and notes where it
    // starts. The casters follow in the same array, so a single upload serves both the shadow pass
    // and the view.
    for (auto& [key, p] : groups) {
        p.group.firstInstance = mInstances.size();
        p.group.instanceCount = static_cast<int>(p.instances.size());
        mInstances.insert(mInstances.end(), p.instances.begin(), p.instances.end());
        opaque.push_back(p.group);
    }
    for (auto& [key, p] : casterGroups) {
        p.group.firstInstance = mInstances.size();
        p.group.instanceCount = static_cast<int>(p.instances.size());
        mInstances.insert(mInstances.end(), p.instances.begin(), p.instances.end());
        casters.push_back(p.group);
    }
    // Near to far, so that hidden fragments fail the depth test before they are shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawGroup& a, const DrawGroup& b) { return a.sortDistance < b.sortDistance; });
    // Far to near, because each surface blends over what is already in the picture. Squared
    // distances give the same order as real ones.
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawGroup& a, const DrawGroup& b) { return a.sortDistance > b.sortDistance; });
    UploadInstances();

    // mFrame now describes a new camera, so even the variant used last must load its uniforms
    // again.
    mCurrentVariant = -1;
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1.0, exactly the cleared value; a strict less-than test would reject
    // it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    uint32_t shadowTexture = 0;
    if (shadows) {
        // Back faces into the map: the lit faces never compare against their own depth.
        glCullFace(GL_FRONT);
        // Pushes the stored depths slightly away from the sun, against false shadows from rounding
        // and steep slopes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 2.0f);
        if (drawStaticCasters) {
            mShadowMap.BeginStaticPass();
            for (const DrawGroup& group : staticCasters) {
                UseProgram(group.variant);
                DrawGroupNow(group);
            }
            // The key is stored only after the static casters have been drawn, so it describes
            // what the map really holds.
            mStaticShadowKey = shadowKey;
            mStaticShadowValid = true;
        }
        shadowTexture = mShadowMap.StaticTexture();
        // Without moving casters the static map is sampled directly and the second pass is saved.
        if (!casters.empty()) {
            mShadowMap.BeginMovingPass();
            for (const DrawGroup& group : casters) {
                UseProgram(group.variant);
                DrawGroupNow(group);
            }
            shadowTexture = mShadowMap.Texture();
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        mCurrentVariant = -1;
    }
    glCullFace(GL_BACK);

    // The shadow passes draw into a target of their own, so the camera's framebuffer and viewport
    // are set only now.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox: {
        const Color& c = RenderSettings::SkyHorizonColor();
        glClearColor(c.r, c.g, c.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
        break;
    }
    case CameraClearFlags::SolidColor: {
        const Color& c = camera.BackgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
        break;
    }
    // Keeps the colours and clears only depth, so this camera draws on top of the cameras before
    // it. The next case keeps the old depths too, and its meshes can be hidden by earlier ones.
    case CameraClearFlags::Depth:
        break;
    case CameraClearFlags::Nothing:
        clear = 0;
        break;
    }
    if (clear != 0) {
        glClear(clear);
    }

    // The map stays on unit 1 for the whole view while DrawGroupNow changes unit 0. Without
    // shadows this binds 0, which unbinds the previous map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawGroup& group : opaque) {
        UseProgram(group.variant);
        DrawGroupNow(group);
    }

    if (camera.ClearFlags() == CameraClearFlags::Skybox) {
        // One triangle over the whole screen, on the far plane where nothing was drawn. Its winding
        // does not matter, so culling is off for it.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        UseProgram(VariantSky);
        glBindVertexArray(mEmptyVao);
        // The shader makes the corners from the vertex numbers 0, 1 and 2: (-1,-1), (3,-1) and
        // (-1,3). That covers the whole -1..1 square without a diagonal seam.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Count(3, 1);
        glEnable(GL_CULL_FACE);
    }

    // These still test against the opaque depths but do not write their own, so one transparent
    // surface cannot cut away another. They come after the sky, which would otherwise be missing
    // behind them.
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawGroup& group : transparent) {
            UseProgram(group.variant);
            DrawGroupNow(group);
        }
    }

    const Quaternion rotation = ct.Rotation();
    // The camera's right and up axes are passed so that the particles can be built facing it,
    // which means building them anew for each camera.
    if (mParticles.Build(scene, mask, eye, rotation * Vector3::Right(), rotation * Vector3::Up()) > 0) {
        glEnable(GL_BLEND);
        // The shader has already multiplied colour by alpha, hence the factor of one. At glow 1
        // the written alpha is 0 and the colour is purely added; at glow 0 the particle covers
        // like an ordinary transparent surface.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        UseProgram(VariantParticle);
        mParticles.Draw();
        Count(mParticles.TriangleCount() * 3, 1);
        glEnable(GL_CULL_FACE);
    }

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    mCurrentVariant = -1;
}

// Draws pending pictures first, then cameras with a target texture, then those for the screen, so
// that screen cameras can show textures drawn in this same frame. Without a usable context nothing
// is drawn, but the counters still roll over.
void Renderer::RenderFrame(Scene& scene, int width, int height) {
    if (Ready()) {
        std::vector<Camera*> cameras;
        for (Camera* camera : Camera::Active()) {
            if (&camera->GetGameObject().GetScene() == &scene) {
                cameras.push_back(camera);
            }
        }
        // The stable sort keeps cameras of equal depth in their listed order, so overlapping ones
        // do not swap from frame to frame.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        bool drewScreen = false;
        // Pictures asked for while there was nothing to draw with, before this frame's cameras.
        const std::vector<Camera*> pending = Camera::PendingRenders().Items();
        // Walks a copy, because Remove changes the list. A request is removed before its scene is
        // checked, so one for another scene's camera is dropped, not kept for later.
        for (Camera* camera : pending) {
            Camera::PendingRenders().Remove(camera);
            if (&camera->GetGameObject().GetScene() == &scene) {
                RenderCamera(*camera);
            }
        }
        for (Camera* camera : cameras) {
            if (const auto& target = camera->TargetTexture()) {
                if (target->Bind()) {
                    DrawCamera(*camera, scene, target->Framebuffer(), target->Width(), target->Height(),
                               false);
                }
            }
        }
        for (Camera* camera : cameras) {
            if (!camera->TargetTexture()) {
                DrawCamera(*camera, scene, 0, width, height, true);
                drewScreen = true;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // With no camera for the screen, it is filled with the horizon colour; otherwise the old
        // contents of the buffer would show.
        if (!drewScreen) {
            const Color& c = RenderSettings::SkyHorizonColor();
            glViewport(0, 0, width, height);
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
    // Publishes this frame's totals and starts again from zero. Draws made through RenderCamera
    // between two frames therefore count towards the later one.
    mLastDrawCalls = mDrawCalls;
    mLastTriangles = mTriangles;
    mDrawCalls = 0;
    mTriangles = 0;
}

// Draws one camera at once, outside the frame's order, using its target texture or else the screen
// at its current size. The result tells whether the renderer was ready. The screen's framebuffer
// is bound again afterwards.
bool Renderer::RenderCamera(Camera& camera) {
    if (!Ready()) {
        return false;
    }
    Scene& scene = camera.GetGameObject().GetScene();
    if (const auto& target = camera.TargetTexture()) {
        if (target->Bind()) {
            DrawCamera(camera, scene, target->Framebuffer(), target->Width(), target->Height(), false);
        }
    } else {
        DrawCamera(camera, scene, 0, Screen::Width(), Screen::Height(), true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Copies the screen's framebuffer into an image with the top row first. Without a context, or for
// an empty size, the image comes back as it was created, so its dimensions still match the
// request. Call it before the buffers are swapped, after which their contents are undefined.
Image Renderer::ReadScreen(int width, int height) const {
    Image image(width, height);
    if (GraphicsDevice::ContextGeneration() == 0 || image.IsEmpty()) {
        return image;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    image.FlipVertically();
    return image;
}

} // namespace eng
