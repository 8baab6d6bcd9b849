// Every visible particle of a camera's view as camera-facing quads in one vertex buffer.
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace eng {

class Scene;

/// Gathers the particles of a scene's systems on the camera's layers, sorts them far to near and
/// streams them as quads with premultiplied colour, so glowing and covering particles share one draw.
class ParticleBatch {
public:
    ParticleBatch() = default;
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    /// Builds and uploads the quads; returns the number of particles (0 draws nothing).
    int Build(const Scene& scene, uint32_t cullingMask, const Vector3& eye, const Vector3& right,
              const Vector3& up);
    /// Issues the draw of the last build (the caller has bound the particle program and blend state).
    void Draw() const;
    int TriangleCount() const { return mCount * 2; }

private:
    struct Vertex {
        float position[3];
        float uv[2];
        uint8_t color[4];
        float glow;
    };
    bool EnsureBuffers();

    std::vector<Vertex> mVertices;
    uint32_t mVao = 0;
    uint32_t mVbo = 0;
    uint32_t mIbo = 0;
    uint32_t mGeneration = 0;
    int mIndexCapacity = 0;
    int mCount = 0;
};

} // namespace eng
