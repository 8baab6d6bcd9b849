/*
 * Turns the city plan's building blocks into rings of walking points and then into scene objects.
 * Lay computes the rings, Points runs it once and keeps the result, and Build reads that shared
 * list, so group i in its result matches ring i in Points.
 */
#include "world/places/WalkLoops.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"

#include <cmath>
#include <string>

namespace world {

using eng::Vector3;

namespace {

/// Loops go round blocks of buildings this close to the start on both axes.
constexpr float cNearStart = 160.0f;
/// Corners and the middle of each side: eight points a loop.
constexpr int cPointsPerSide = 2;

std::vector<std::vector<Vector3>> Lay() {
    std::vector<std::vector<Vector3>> loops;
    for (const Block& block : CityPlan::Get().Blocks()) {
        // Plan order decides which blocks win: once five loops exist the rest are skipped, and
        // fewer qualifying blocks give fewer loops.
        if (static_cast<int>(loops.size()) == WalkLoops::cLoops || block.kind != BlockKind::Buildings) {
            continue;
        }
        // Tests each axis separately from the origin, so the area is a square; a centre at exactly
        // 160 still counts.
        if (std::fabs(block.centre.x) > cNearStart || std::fabs(block.centre.z) > cNearStart) {
            continue;
        }
        // The block's edge is the sidewalk's inner edge, a sidewalk's width from the road's edge.
        const float h = 0.5f * block.size + CityPlan::cRoadHalfWidth + CityPlan::cSidewalkWidth -
                        WalkLoops::cOffsetFromRoad;
        const Vector3 c = block.centre;
        const Vector3 corners[] = {
            {c.x - h, 0, c.z - h}, {c.x + h, 0, c.z - h}, {c.x + h, 0, c.z + h}, {c.x - h, 0, c.z + h}};
        std::vector<Vector3>& loop = loops.emplace_back();
        for (int side = 0; side < 4; ++side) {
            const Vector3& a = corners[side];
            const Vector3& b = corners[(side + 1) % 4];
            for (int k = 0; k < cPointsPerSide; ++k) {
                // k = 0 gives corner a and k = 1 the midpoint (1 / 2 = 0.5); b is left to the next
                // side, so no corner repeats. The cast prevents integer division, which would put
                // both points on a.
                const Vector3 at = Vector3::Lerp(a, b, static_cast<float>(k) / cPointsPerSide);
                loop.emplace_back(at.x, CityPlan::cKerbHeight, at.z);
            }
        }
    }
    return loops;
}

} // namespace

const std::vector<std::vector<Vector3>>& WalkLoops::Points() {
    // Laid on the first call and then fixed, so later plan changes don't reach it.
    static const std::vector<std::vector<Vector3>> loops = Lay();
    return loops;
}

std::vector<eng::GameObject*> WalkLoops::Build(eng::Scene& scene) {
    std::vector<eng::GameObject*> groups;
    for (const std::vector<Vector3>& points : Points()) {
        // The size is read before the push below, so names start at 1.
        eng::GameObject& loop = *scene.CreateGameObject("WalkLoop" + std::to_string(groups.size() + 1));
        for (const Vector3& at : points) {
            eng::GameObject& point = *scene.CreateGameObject("WalkPoint", &loop.GetTransform());
            point.SetLayer(GameLayers::Waypoints);
            point.GetTransform().SetPosition(at);
            auto* box = point.AddComponent<eng::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize(Vector3(0.4f, 0.4f, 0.4f));
        }
        groups.push_back(&loop);
    }
    return groups;
}

} // namespace world
