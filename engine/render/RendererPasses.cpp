// One camera's drawing: renderers culled and grouped, then the shadow, opaque, sky, transparent and
// particle passes.
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererVariants.h"
#include "engine/render/Texture.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace eng {

namespace {

constexpr size_t cInstanceStride = sizeof(float) * 20;

void Linear(const Color& c, float scale, float out[3]) {
    out[0] = c.r * c.r * scale;
    out[1] = c.g * c.g * scale;
    out[2] = c.b * c.b * scale;
}

void Copy(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

/// How far the eye is from the nearest point of a box (0 inside it).
float DistanceToBox(const Bounds& box, const Vector3& eye) {
    const Vector3 lo = box.Min();
    const Vector3 hi = box.Max();
    const Vector3 nearest(std::clamp(eye.x, lo.x, hi.x), std::clamp(eye.y, lo.y, hi.y),
                          std::clamp(eye.z, lo.z, hi.z));
    return (nearest - eye).Magnitude();
}

bool OnLayer(uint32_t mask, int layer) {
    return (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

} // namespace

bool Renderer::MovingShadowKey::operator==(const MovingShadowKey& o) const {
    return staticDraws == o.staticDraws && mapSerial == o.mapSerial && meshes == o.meshes &&
           instances.size() == o.instances.size() &&
           std::memcmp(instances.data(), o.instances.data(), instances.size() * sizeof(InstanceData)) == 0;
}

void Renderer::Count(int indexCount, int instances) {
    ++mDrawCalls;
    mTriangles += static_cast<long long>(indexCount / 3) * instances;
}

void Renderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(InstanceData)),
                 mInstances.data(), GL_STREAM_DRAW);
}

void Renderer::DrawGroupNow(const DrawGroup& group) {
    if (!group.mesh->Bind()) {
        return;
    }
    // Merged static meshes are drawn as they are; moving ones read their matrices and colours per instance.
    if ((group.variant & VariantStatic) == 0) {
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        const size_t base = group.firstInstance * cInstanceStride;
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(cInstanceStride),
                                  reinterpret_cast<const void*>(base + i * sizeof(float) * 4));
            glVertexAttribDivisor(4 + i, 1);
        }
    }
    if (group.texture != nullptr) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, group.texture->Handle());
    }
    const int indexCount = group.mesh->TriangleCount() * 3;
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, group.instanceCount);
    Count(indexCount, group.instanceCount);
}

void Renderer::DrawCamera(Camera& camera, Scene& scene, uint32_t framebuffer, int width, int height,
                          bool toScreen) {
    const QualityLevel& quality = QualitySettings::Current();
    const float far =
        std::max(camera.NearClipPlane() + 0.01f, std::min(camera.FarClipPlane(), quality.drawDistance));
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 projection =
        camera.Orthographic()
            ? Camera::Ortho(camera.OrthographicSize() * aspect, camera.OrthographicSize(),
                            camera.NearClipPlane(), far)
            : Camera::Perspective(camera.FieldOfView(), aspect, camera.NearClipPlane(), far);
    // Pixels a metre spans on screen: at one metre's distance in a perspective view, anywhere in an
    // orthographic one.
    const float pixelsPerMetre =
        camera.Orthographic()
            ? static_cast<float>(height) / (2.0f * camera.OrthographicSize())
            : static_cast<float>(height) / (2.0f * std::tan(0.5f * camera.FieldOfView() * Mathf::Deg2Rad));
    // Far versions follow the distance to the eye, which says nothing of the size on screen in an
    // orthographic view (the map's): it draws the full meshes.
    const bool farVersions = !camera.Orthographic();
    const uint32_t mask = camera.CullingMask();
    const Transform& ct = camera.GetTransform();
    const Vector3 eye = ct.Position();

    FrameUniforms& f = mFrame;
    f = FrameUniforms{};
    f.viewProjection = projection * view;
    f.inverseViewProjection = f.viewProjection.Inverse();
    Copy(eye, f.eye);
    if (const Light* sun = Light::Sun()) {
        Copy(-(sun->GetTransform().Rotation() * Vector3::Forward()), f.lightDirection);
        Linear(sun->GetColor(), sun->Intensity(), f.lightColor);
    }
    Linear(RenderSettings::AmbientSkyColor(), 1.0f, f.skyAmbient);
    Linear(RenderSettings::AmbientGroundColor(), 1.0f, f.groundAmbient);
    Linear(RenderSettings::FogColor(), 1.0f, f.fogColor);
    if (RenderSettings::Fog()) {
        // Fog always closes before the far plane, so nothing pops in at the end of the view.
        const float end = std::min(RenderSettings::FogEndDistance(), far);
        const float start = std::min(RenderSettings::FogStartDistance(), end * 0.6f);
        f.fog[0] = start;
        f.fog[1] = 1.0f / std::max(end - start, 1e-3f);
        f.fog[2] = 1.0f;
    }
    const bool shadows =
        toScreen && SetUpShadows(camera, far, f) && mShadowMap.Ensure(quality.shadowResolution);
    const Frustum frustum(f.viewProjection);
    const Frustum lightFrustum(f.lightViewProjection);

    if (mBatcher.IsStale(scene)) {
        mBatcher.Rebuild(scene);
        ++mBatchBuilds;
    }
    // The static casters' map is kept while the sun's box, the merged meshes and the layers stay put.
    const StaticShadowKey shadowKey{f.lightViewProjection, mask, mBatchBuilds, mShadowMap.Serial()};
    const bool drawStaticCasters = shadows && !(mStaticShadowValid && shadowKey == mStaticShadowKey);

    mInstances.clear();
    std::vector<DrawGroup> opaque;
    std::vector<DrawGroup> transparent;
    std::vector<DrawGroup> staticCasters;
    std::vector<DrawGroup> casters;
    const bool softShadows = quality.softShadows;
    // Only what a shadow can fall on is drawn with the shadow lookups: beyond the shadow distance and
    // outside the sun's box the lookup gives full light anyway. A software rasteriser runs both sides of
    // a branch, so leaving the lookups out of the program is what saves them there.
    const float shadowReach = std::min(quality.shadowDistance, far);
    const float offset = f.normalOffset;
    auto shadowFalls = [&](bool receives, const Bounds& bounds) {
        if (!shadows || !receives) {
            return false;
        }
        return DistanceToBox(bounds, eye) < shadowReach &&
               lightFrustum.Intersects(
                   Bounds(bounds.center, bounds.Size() + Vector3::One() * (2.0f * offset)));
    };
    auto variantOf = [softShadows](bool lit, bool textured, bool shadowed) {
        int v = lit ? VariantLit : 0;
        if (textured) {
            v |= VariantTexture;
        }
        if (lit && shadowed) {
            v |= softShadows ? VariantShadows | VariantSoftShadows : VariantShadows;
        }
        return v;
    };
    // What the solid boxes hide is left out of perspective views of the screen (never out of the shadow
    // passes): each box is laid into a coarse depth buffer only where it covers whole tiles.
    const bool occlusion = toScreen && !camera.Orthographic();
    if (occlusion) {
        mOcclusion.Begin(f.viewProjection, width, height, camera.NearClipPlane(), far);
        for (const Occluder* occluder : Occluder::Active()) {
            const GameObject& go = occluder->GetGameObject();
            if (&go.GetScene() != &scene || !OnLayer(mask, go.Layer())) {
                continue;
            }
            const Matrix4x4 model = Matrix4x4::LocalToWorld(occluder->GetTransform());
            const Vector3 half = occluder->Size() * 0.5f;
            // Its floor is not drawn: from below it the box hides nothing.
            const Vector3 floor = model.MultiplyPoint3x4(Vector3(0.0f, -half.y, 0.0f));
            if (Vector3::Dot(eye - floor, model.MultiplyVector(Vector3::Up())) <= 0.0f ||
                !frustum.Intersects(
                    Frustum::TransformBounds(Bounds(Vector3::Zero(), occluder->Size()), model))) {
                continue;
            }
            std::array<Vector3, 8> corners;
            for (size_t i = 0; i < corners.size(); ++i) {
                corners[i] = model.MultiplyPoint3x4(Vector3((i & 1) != 0 ? half.x : -half.x,
                                                            (i & 2) != 0 ? half.y : -half.y,
                                                            (i & 4) != 0 ? half.z : -half.z));
            }
            mOcclusion.AddBox(corners);
        }
    }
    auto hidden = [&](const Bounds& bounds) { return occlusion && mOcclusion.Hides(bounds); };
    for (const StaticBatcher::Batch& batch : mBatcher.Batches()) {
        if (!OnLayer(mask, batch.layer)) {
            continue;
        }
        if (frustum.Intersects(batch.bounds) && !hidden(batch.bounds)) {
            opaque.push_back({farVersions ? StaticBatcher::MeshSeenFrom(batch, eye) : batch.mesh.get(),
                              variantOf(batch.lit, batch.texture != nullptr,
                                        shadowFalls(batch.receiveShadows, batch.bounds)) |
                                  VariantStatic,
                              batch.texture.get(), 0, 1, (batch.bounds.center - eye).SqrMagnitude()});
        }
        if (drawStaticCasters && batch.castShadows && lightFrustum.Intersects(batch.bounds)) {
            staticCasters.push_back({batch.mesh.get(), VariantDepth | VariantStatic, nullptr, 0, 1, 0.0f});
        }
    }

    // Moving renderers: grouped by mesh and drawing state, then drawn instanced.
    struct Pending {
        DrawGroup group;
        std::vector<InstanceData> instances;
        bool shadowed = false;
    };
    std::map<std::tuple<Mesh*, int, Texture*>, Pending> groups;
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
        if (shadows && renderer->CastShadows() && !material->IsTransparent() &&
            lightFrustum.Intersects(bounds)) {
            Pending& p = casterGroups[mesh];
            p.group.mesh = mesh;
            p.group.variant = VariantDepth;
            p.instances.push_back(instance);
        }
        if (!frustum.Intersects(bounds) || (!material->IsTransparent() && hidden(bounds))) {
            continue;
        }
        // Small things are left out where they would cover a pixel or two, and meshes with a far version
        // show it from as far as the static batches show theirs.
        const float distance = DistanceToBox(bounds, eye);
        if (renderer->MinimumScreenSize() > 0.0f) {
            const float longest = 2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
            const float pixels = camera.Orthographic() ? longest * pixelsPerMetre
                                                       : longest * pixelsPerMetre / std::max(distance, 1e-3f);
            if (pixels < renderer->MinimumScreenSize()) {
                continue;
            }
        }
        if (farVersions && distance > StaticBatcher::cFarDistance) {
            if (Mesh* far = mesh->FarMesh()) {
                mesh = far;
            }
        }
        Texture* texture = material->GetTexture().get();
        const bool shadowed = shadowFalls(renderer->ReceiveShadows(), bounds);
        if (material->IsTransparent()) {
            transparent.push_back({mesh, variantOf(material->IsLit(), texture != nullptr, shadowed), texture,
                                   mInstances.size(), 1, (bounds.center - eye).SqrMagnitude()});
            mInstances.push_back(instance);
            continue;
        }
        // Instances near and far share one draw: it takes the lookups if any of them can be shaded.
        const int variant =
            variantOf(material->IsLit(), texture != nullptr, shadows && renderer->ReceiveShadows());
        Pending& p = groups[{mesh, variant, texture}];
        const float sortDistance = (bounds.center - eye).SqrMagnitude();
        if (p.instances.empty() || sortDistance < p.group.sortDistance) {
            p.group = {mesh, variant, texture, 0, 0, sortDistance};
        }
        p.instances.push_back(instance);
        p.shadowed = p.shadowed || shadowed;
    }
    for (auto& [key, p] : groups) {
        if (!p.shadowed) {
            p.group.variant &= ~(VariantShadows | VariantSoftShadows);
        }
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
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawGroup& a, const DrawGroup& b) { return a.sortDistance > b.sortDistance; });
    UploadInstances();

    mCurrentVariant = -1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    uint32_t shadowTexture = 0;
    if (shadows) {
        // Back faces into the map: the lit faces never compare against their own depth.
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 2.0f);
        if (drawStaticCasters) {
            mShadowMap.BeginStaticPass();
            for (const DrawGroup& group : staticCasters) {
                UseProgram(group.variant);
                DrawGroupNow(group);
            }
            mStaticShadowKey = shadowKey;
            mStaticShadowValid = true;
            ++mStaticShadowDraws;
        }
        shadowTexture = mShadowMap.StaticTexture();
        if (!casters.empty()) {
            // Drawing into a map that this frame then reads makes a software rasteriser finish every
            // frame before it first, so the map is kept while nothing in it has moved.
            MovingShadowKey movingKey{mStaticShadowDraws, mShadowMap.Serial(), {}, {}};
            for (const DrawGroup& group : casters) {
                movingKey.meshes.emplace_back(group.mesh, group.mesh->Version(), group.instanceCount);
            }
            movingKey.instances.assign(mInstances.begin() +
                                           static_cast<std::ptrdiff_t>(casters.front().firstInstance),
                                       mInstances.end());
            if (!(mMovingShadowValid && movingKey == mMovingShadowKey)) {
                mShadowMap.BeginMovingPass();
                for (const DrawGroup& group : casters) {
                    UseProgram(group.variant);
                    DrawGroupNow(group);
                }
                mMovingShadowKey = std::move(movingKey);
                mMovingShadowValid = true;
                ++mMovingShadowDraws;
            }
            shadowTexture = mShadowMap.Texture();
        } else {
            mMovingShadowValid = false;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        mCurrentVariant = -1;
    }
    glCullFace(GL_BACK);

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
    case CameraClearFlags::Depth:
        break;
    case CameraClearFlags::Nothing:
        clear = 0;
        break;
    }
    if (clear != 0) {
        glClear(clear);
    }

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
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Count(3, 1);
        glEnable(GL_CULL_FACE);
    }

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
    if (mParticles.Build(scene, mask, eye, rotation * Vector3::Right(), rotation * Vector3::Up()) > 0) {
        glEnable(GL_BLEND);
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

} // namespace eng
