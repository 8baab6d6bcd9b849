// Quad building for particles.
#include "engine/render/ParticleBatch.h"

#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ParticleSystem.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// Turns the live particles of one scene into quads spanned by the camera's right and up vectors
// and draws them with a single call. Build filters the active systems by scene and layer, sorts
// the particles far to near, interpolates their looks by age and uploads the vertices; Draw then
// issues what the last Build left in the buffers. The GL objects are made on first need and made
// again when the context generation changes.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

ParticleBatch::~ParticleBatch() {
    // GL names belong to the context that made them. In a later context the same numbers may name
    // other objects, so they are deleted only while the generation still matches.
    if (mVao != 0 && mGeneration == GraphicsDevice::ContextGeneration()) {
        const GLuint vao = mVao;
        const GLuint buffers[2] = {mVbo, mIbo};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, buffers);
    }
}

bool ParticleBatch::EnsureBuffers() {
    const uint32_t generation = GraphicsDevice::ContextGeneration();
    if (generation == 0) {
        return false;
    }
    if (mVao != 0 && mGeneration == generation) {
        return true;
    }
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    mVao = vao;
    mVbo = buffers[0];
    mIbo = buffers[1];
    mGeneration = generation;
    // The new index buffer is empty, so zero capacity makes the next Build fill it even if the
    // particle count has not grown.
    mIndexCapacity = 0;
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // The vertex array records this element buffer binding, which is why Build and Draw reach the
    // indices by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, glow)));
    glBindVertexArray(0);
    return true;
}

int ParticleBatch::Build(const Scene& scene, uint32_t cullingMask, const Vector3& eye, const Vector3& right,
                         const Vector3& up) {
    struct Item {
        const Particle* particle;
        const ParticleSettings* settings;
        float depth;
    };
    std::vector<Item> items;
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        const GameObject& go = system->GetGameObject();
        if (&go.GetScene() != &scene || (cullingMask & (1u << go.Layer())) == 0) {
            continue;
        }
        for (const Particle& p : system->Particles()) {
            // Squared distance sorts the same as distance and saves a root. The items point into
            // the systems' own particle lists, so those must not change until the vertices are
            // built.
            items.push_back({&p, &system->Settings(), (p.position - eye).SqrMagnitude()});
        }
    }
    mCount = static_cast<int>(items.size());
    if (mCount == 0 || !EnsureBuffers()) {
        // A failed buffer setup also clears the count, so Draw does not use a vertex array that
        // was not made.
        mCount = 0;
        return 0;
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    mVertices.clear();
    mVertices.reserve(items.size() * 4);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Item& item : items) {
        const ParticleSettings& s = *item.settings;
        const Particle& p = *item.particle;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Halved because the corners run from -1 to 1: a size of 0.8 gives offsets of 0.4 to
        // either side of the centre.
        const float size = (s.startSize + (s.endSize - s.startSize) * t) * 0.5f;
        const Color c = Color::Lerp(s.startColor, s.endColor, t);
        const float glow = s.startGlow + (s.endGlow - s.startGlow) * t;
        for (const auto& corner : corners) {
            const Vector3 pos = p.position + right * (corner[0] * size) + up * (corner[1] * size);
            mVertices.push_back({{pos.x, pos.y, pos.z},
                                 {corner[0], corner[1]},
                                 {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                                 glow});
        }
    }
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)),
                 mVertices.data(), GL_STREAM_DRAW);
    // Capacity counts quads, not indices. Growing from 50 to 80 particles uploads the pattern for
    // all 80; falling back to 30 uploads nothing and draws only the first part.
    if (mCount > mIndexCapacity) {
        // The index pattern never changes; it only grows.
        std::vector<uint32_t> indices;
        indices.reserve(static_cast<size_t>(mCount) * 6);
        for (uint32_t q = 0; q < static_cast<uint32_t>(mCount); ++q) {
            // Four vertices per quad, so quad 1 starts at 4 and gives the triangles 4, 5, 6 and 4,
            // 6, 7.
            const uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        mIndexCapacity = mCount;
    }
    glBindVertexArray(0);
    return mCount;
}

void ParticleBatch::Draw() const {
    if (mCount == 0) {
        return;
    }
    glBindVertexArray(mVao);
    glDrawElements(GL_TRIANGLES, mCount * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace eng
