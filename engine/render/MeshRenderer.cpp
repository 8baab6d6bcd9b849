// Material ownership and the registry of drawn renderers.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFilter.h"

namespace eng {

// Keeps a renderer's material and its entry in the active list, and finds its mesh through the
// MeshFilter beside it. Changes that affect static renderers raise one counter shared by them all,
// so comparing it with a remembered value shows that static geometry is out of date. The ownership
// flag decides whether GetMaterial returns the current material or first replaces it with a copy.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    mShared = std::move(material);
    mOwnsMaterial = false;
    if (mStatic) {
        TouchStatic();
    }
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (mShared && !mOwnsMaterial) {
        mShared = Material::Instance(*mShared);
        mOwnsMaterial = true;
        if (mStatic) {
            TouchStatic();
        }
    }
    return mShared;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    mShared = std::move(material);
    mOwnsMaterial = mShared != nullptr;
    if (mStatic) {
        TouchStatic();
    }
}

void MeshRenderer::SetCastShadows(bool cast) {
    if (cast != mCastShadows && mStatic) {
        TouchStatic();
    }
    mCastShadows = cast;
}

void MeshRenderer::SetStatic(bool isStatic) {
    // Both directions count: a renderer that stops being static changes the static set as much as
    // one that joins it.
    if (isStatic != mStatic) {
        TouchStatic();
    }
    mStatic = isStatic;
}

Mesh* MeshRenderer::GetMesh() const {
    const auto* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = GetMesh();
    if (mesh == nullptr) {
        return Bounds::Empty();
    }
    return Frustum::TransformBounds(mesh->GetBounds(), Matrix4x4::LocalToWorld(GetTransform()));
}

void MeshRenderer::OnEnable() {
    sActive.Add(this);
    if (mStatic) {
        TouchStatic();
    }
}

void MeshRenderer::OnDisable() {
    sActive.Remove(this);
    if (mStatic) {
        TouchStatic();
    }
}

} // namespace eng
