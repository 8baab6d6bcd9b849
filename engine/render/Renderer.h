// Draws the cameras of a scene: shadow pass, opaque geometry, sky, transparent geometry and particles.
#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/Image.h"
#include "engine/render/OcclusionBuffer.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StaticBatcher.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

class Camera;
class Mesh;
class RenderTexture;
class Scene;
class Texture;

/// The one renderer of the process. Static renderers are merged per grid cell (StaticBatcher); moving
/// ones sharing a mesh and drawing state are drawn instanced, one call per group. It counts the draw
/// calls and triangles of each frame and publishes them as "Render.drawCalls" and "Render.triangles".
class Renderer {
public:
    static Renderer& Instance();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Compiles the shaders for the current GL context; false with the reason when they do not build.
    /// Drawing without it initialises on first use.
    bool Initialise(std::string& error);
    /// Draws every enabled camera of the scene in depth order: cameras with a target texture into it,
    /// the others into the default framebuffer of width x height pixels. Without any screen camera the
    /// screen is cleared to the sky's horizon colour. Leaves depth testing on and blending off.
    /// `viewScale` below 1 draws the screen's cameras at that share of the resolution into an off-screen
    /// target and stretches it over the screen (what is drawn after them stays at full resolution).
    void RenderFrame(Scene& scene, int width, int height, float viewScale = 1.0f);
    /// Draws one camera now, into its target texture or the screen (Camera::Render); false without a
    /// graphics device.
    bool RenderCamera(Camera& camera);
    /// The default framebuffer's pixels, top row first.
    Image ReadScreen(int width, int height) const;

    /// Draw calls and triangles of the last frame (including on-demand camera renders since the frame
    /// before it).
    int DrawCalls() const { return mLastDrawCalls; }
    long long Triangles() const { return mLastTriangles; }
    /// How many times the static casters' shadow map has been drawn since start-up (it is kept while the
    /// sun's box stays put).
    long long StaticShadowDraws() const { return mStaticShadowDraws; }
    /// How many times the moving casters were drawn into their map.
    long long MovingShadowDraws() const { return mMovingShadowDraws; }
    /// Number of merged static meshes in use.
    int StaticBatchCount() const { return static_cast<int>(mBatcher.Batches().size()); }

private:
    Renderer();

    struct InstanceData {
        float model[16];
        float color[4];
    };
    struct DrawGroup {
        Mesh* mesh = nullptr;
        int variant = 0;
        Texture* texture = nullptr;
        size_t firstInstance = 0;
        int instanceCount = 0;
        float sortDistance = 0.0f;
    };
    struct FrameUniforms {
        Matrix4x4 viewProjection;
        Matrix4x4 inverseViewProjection;
        Matrix4x4 shadowMatrix;
        Matrix4x4 lightViewProjection;
        float eye[3] = {0, 0, 0};
        float lightDirection[3] = {0, 1, 0};
        float lightColor[3] = {0, 0, 0};
        float skyAmbient[3] = {0, 0, 0};
        float groundAmbient[3] = {0, 0, 0};
        float fogColor[3] = {0, 0, 0};
        float fog[3] = {0, 0, 0};
        float shadowParams[4] = {0, 0, 0, 0};
        float normalOffset = 0.0f;
    };

    /// What the static casters' shadow map was drawn for.
    struct StaticShadowKey {
        Matrix4x4 lightViewProjection;
        uint32_t cullingMask = 0;
        uint64_t batchBuilds = 0;
        uint32_t mapSerial = 0;
        bool operator==(const StaticShadowKey& o) const {
            return lightViewProjection.m == o.lightViewProjection.m && cullingMask == o.cullingMask &&
                   batchBuilds == o.batchBuilds && mapSerial == o.mapSerial;
        }
    };

    /// What the moving casters' map was last drawn from: the static casters' map under it, and each
    /// caster's mesh, the mesh's version, and where it stood.
    struct MovingShadowKey {
        long long staticDraws = 0;
        uint32_t mapSerial = 0;
        std::vector<std::tuple<const Mesh*, uint64_t, int>> meshes;
        std::vector<InstanceData> instances;
        bool operator==(const MovingShadowKey& o) const;
    };

    bool Ready();
    void DrawCamera(Camera& camera, Scene& scene, uint32_t framebuffer, int width, int height, bool toScreen);
    /// Works out the sun's view for a camera; false when no shadows are drawn.
    bool SetUpShadows(const Camera& camera, float far, FrameUniforms& frame) const;
    GpuProgram* Program(int variant);
    void UseProgram(int variant);
    void UploadInstances();
    void DrawGroupNow(const DrawGroup& group);
    void Count(int indexCount, int instances);

    std::map<int, std::unique_ptr<GpuProgram>> mPrograms;
    uint32_t mReadyGeneration = 0;
    StaticBatcher mBatcher;
    OcclusionBuffer mOcclusion;
    ShadowMap mShadowMap;
    StaticShadowKey mStaticShadowKey;
    bool mStaticShadowValid = false;
    long long mStaticShadowDraws = 0;
    MovingShadowKey mMovingShadowKey;
    bool mMovingShadowValid = false;
    long long mMovingShadowDraws = 0;
    uint64_t mBatchBuilds = 0;
    ParticleBatch mParticles;
    std::vector<InstanceData> mInstances;
    uint32_t mInstanceBuffer = 0;
    uint32_t mEmptyVao = 0;
    FrameUniforms mFrame;
    int mCurrentVariant = -1;
    /// Where the screen's cameras draw when the view is scaled down.
    std::unique_ptr<RenderTexture> mViewTarget;

    int mDrawCalls = 0;
    long long mTriangles = 0;
    int mLastDrawCalls = 0;
    long long mLastTriangles = 0;
};

} // namespace eng
