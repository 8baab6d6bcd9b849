// Static city geometry gathered per district square so that each square draws in a few calls.
#pragma once

#include "engine/core/Vector3.h"
#include "world/city/MeshBuilder.h"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
class Material;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// What a piece of geometry is, which decides the layer of its piece of a square.
enum class ChunkLayer {
    /// Walls and roofs: layer "Building".
    Buildings,
    /// Flat ground (asphalt, markings, paving, kerbs): layer "Ground".
    Streets,
    /// Street furniture, trees and props: layer "Ground".
    Props,
};

/// The city cut into 5 x 5 squares centred on the blocks (the ring roads join the outer squares).
/// Geometry is added by world position; Finish makes one static object per square and layer, under a
/// block per square that merges them into one mesh at start-up.
class CityChunks {
public:
    static constexpr int cSide = 5;

    CityChunks();

    /// The builder for the square that holds (x, z).
    MeshBuilder& At(ChunkLayer layer, float x, float z);
    MeshBuilder& At(ChunkLayer layer, const eng::Vector3& p) { return At(layer, p.x, p.z); }
    /// Makes the squares' blocks ("Block X-Z", each with the pieces of its square) under `parent`.
    void Finish(eng::Scene& scene, eng::Transform* parent) const;

private:
    static constexpr int cLayers = 3;

    std::shared_ptr<eng::Material> mMaterial;
    std::vector<MeshBuilder> mBuilders;
};

} // namespace world
