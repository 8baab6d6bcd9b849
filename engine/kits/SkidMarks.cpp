/*
 * Keeps a fixed-size ring of road quads in one dynamic mesh. Awake builds the buffers and the
 * index list once; AddSegment then overwrites four vertices at mNext in the CPU copies and sets
 * mDirty, and LateUpdate uploads those copies. The static sCurrent lets wheels share one instance
 * without searching the scene.
 */
#include "engine/kits/SkidMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {
constexpr Color cMarkColor{0.06f, 0.06f, 0.06f, 0.75f};
} // namespace

SkidMarks& SkidMarks::ForScene(Scene& scene) {
    // The remembered marks serve only the scene they live in; a request for another scene makes
    // new ones and remembers those instead.
    if (sCurrent != nullptr && &sCurrent->GetGameObject().GetScene() == &scene) {
        return *sCurrent;
    }
    SkidMarks* marks = scene.CreateGameObject("SkidMarks")->AddComponent<SkidMarks>();
    sCurrent = marks;
    return *marks;
}

void SkidMarks::Awake() {
    sCurrent = this;
    // Unused quads have all corners at one point and zero alpha, so they draw nothing until
    // AddSegment fills them.
    mVertices.assign(static_cast<size_t>(cMaxSegments) * 4, Vector3::Zero());
    mColors.assign(mVertices.size(), Color(0, 0, 0, 0));
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(cMaxSegments) * 6);
    for (uint32_t i = 0; i < static_cast<uint32_t>(cMaxSegments); ++i) {
        // Corners: from-left, from-right, to-left, to-right; clockwise seen from above.
        const uint32_t b = i * 4;
        // Segment 1 owns vertices 4 to 7 and gets the triangles 4, 6, 7 and 4, 7, 5.
        for (uint32_t k : {b, b + 2, b + 3, b, b + 3, b + 1}) {
            indices.push_back(k);
        }
    }
    mMesh = std::make_shared<Mesh>("SkidMarks");
    mMesh->MarkDynamic();
    mMesh->SetData(mVertices, std::vector<Vector3>(mVertices.size(), Vector3::Up()), mColors, {}, indices);
    GetGameObject().AddComponent<MeshFilter>()->SetMesh(mMesh);
    auto material = std::make_shared<Material>("SkidMarks", cMarkColor, Shader::Find("Unlit/Transparent"));
    auto* renderer = GetGameObject().AddComponent<MeshRenderer>(material);
    renderer->SetCastShadows(false);
    renderer->SetReceiveShadows(false);
}

void SkidMarks::OnDestroy() {
    // Newer marks may already have taken over sCurrent, and they must stay registered.
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

void SkidMarks::AddSegment(const Vector3& from, const Vector3& to, const Vector3& normal, float strength) {
    const Vector3 along = to - from;
    // On flat ground, up crossed with the direction of travel points right, so minus side is the
    // left edge that the index order expects.
    const Vector3 side = Vector3::Cross(normal, along).Normalized() * (Width * 0.5f);
    const Vector3 lift = normal * Lift;
    const size_t b = static_cast<size_t>(mNext) * 4;
    mVertices[b] = from - side + lift;
    mVertices[b + 1] = from + side + lift;
    mVertices[b + 2] = to - side + lift;
    mVertices[b + 3] = to + side + lift;
    const Color shade(1, 1, 1, Mathf::Clamp01(strength));
    for (size_t k = 0; k < 4; ++k) {
        mColors[b + k] = shade;
    }
    // After slot 511 comes slot 0, the oldest piece; mCount stops at the capacity while mLaid
    // keeps counting.
    mNext = (mNext + 1) % cMaxSegments;
    mCount = mCount < cMaxSegments ? mCount + 1 : cMaxSegments;
    ++mLaid;
    mDirty = true;
}

void SkidMarks::LateUpdate() {
    if (!mDirty) {
        return;
    }
    mDirty = false;
    mMesh->SetVertices(mVertices);
    mMesh->SetColors(mColors);
}

} // namespace eng
