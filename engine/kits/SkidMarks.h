// The scene's tyre marks: one strip mesh on the road, its oldest pieces overwritten by new ones.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <vector>

namespace eng {

class Mesh;
class Scene;

/// Holds the last cMaxSegments pieces of skid mark laid by every wheel of the scene in one mesh (one
/// draw call). Wheels reach it through ForScene; the mesh is rewritten at most once per frame.
class SkidMarks : public Component {
public:
    /// Pieces kept before the oldest is reused.
    static constexpr int cMaxSegments = 512;
    /// Width of a mark in metres, and how far above the road it floats so it never flickers into it.
    float Width = 0.22f;
    float Lift = 0.02f;

    /// The marks of a scene, made (as an object named "SkidMarks") on first use.
    static SkidMarks& ForScene(Scene& scene);
    /// Lays a piece from `from` to `to` on ground facing `normal`; `strength` in [0, 1] is its darkness.
    void AddSegment(const Vector3& from, const Vector3& to, const Vector3& normal, float strength);
    /// Pieces laid so far, at most cMaxSegments.
    int SegmentCount() const { return mCount; }
    /// Pieces laid since the marks were made, overwritten ones included.
    int TotalLaid() const { return mLaid; }
    const std::shared_ptr<Mesh>& GetMesh() const { return mMesh; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Mesh> mMesh;
    std::vector<Vector3> mVertices;
    std::vector<Color> mColors;
    int mNext = 0;
    int mCount = 0;
    int mLaid = 0;
    bool mDirty = false;
    static inline SkidMarks* sCurrent = nullptr;
};

} // namespace eng
