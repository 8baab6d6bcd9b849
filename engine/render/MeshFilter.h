// Holds the mesh a MeshRenderer on the same object draws.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace eng {

/// The mesh of an object, shared with whoever made it (primitives are shared between many filters).
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mMesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return mMesh; }
    /// Replaces the mesh (a renderer marked static rebuilds its merged geometry).
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mMesh;
};

} // namespace eng
