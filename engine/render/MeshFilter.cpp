// Mesh assignment.
#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"

namespace eng {

// Swaps an object's mesh and, when a static renderer sits beside it, raises the shared static
// revision.
void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mMesh = std::move(mesh);
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer != nullptr && renderer->IsStatic()) {
        MeshRenderer::TouchStatic();
    }
}

} // namespace eng
