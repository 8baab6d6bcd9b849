// Draws the MeshFilter mesh of its object with a material.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>

namespace eng {

class Mesh;

/// Draws its object's mesh. A renderer marked static promises its object never moves: the renderer
/// merges it with its static neighbours and draws them together.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) : mShared(std::move(material)) {}

    /// The material as assigned, possibly shared with other renderers; may be null (nothing is drawn).
    const std::shared_ptr<Material>& GetSharedMaterial() const { return mShared; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: on first access a copy of the shared one named "<name> (Instance)"
    /// replaces it, so that changes touch this renderer only. Null when there is no material.
    const std::shared_ptr<Material>& GetMaterial();
    /// Assigns a material as this renderer's own (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material);

    bool CastShadows() const { return mCastShadows; }
    void SetCastShadows(bool cast);
    bool ReceiveShadows() const { return mReceiveShadows; }
    void SetReceiveShadows(bool receive) { mReceiveShadows = receive; }
    bool IsStatic() const { return mStatic; }
    /// Marks the object as never moving (set it while building the scene).
    void SetStatic(bool isStatic);

    /// The fewest pixels the longest side of its world box may span on screen for it to be drawn; 0 (the
    /// default) draws it however small. For small things that would be a speck of a pixel or two; the
    /// sun's shadow pass does not look at it.
    float MinimumScreenSize() const { return mMinimumScreenSize; }
    void SetMinimumScreenSize(float pixels) { mMinimumScreenSize = pixels; }

    /// The mesh of the MeshFilter beside it, or null.
    Mesh* GetMesh() const;
    /// The world box around the mesh as the object stands now (empty without a mesh).
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Every enabled renderer on an active object, in no particular order.
    static const std::vector<MeshRenderer*>& Active() { return sActive.Items(); }
    /// Changes whenever the set of drawn static renderers or their meshes and materials change.
    static uint64_t StaticRevision() { return sStaticRevision; }
    static void TouchStatic() { ++sStaticRevision; }

private:
    std::shared_ptr<Material> mShared;
    bool mOwnsMaterial = false;
    bool mCastShadows = true;
    bool mReceiveShadows = true;
    bool mStatic = false;
    float mMinimumScreenSize = 0.0f;

    static inline ComponentList<MeshRenderer> sActive;
    static inline uint64_t sStaticRevision = 1;
};

} // namespace eng
