#include "game/BoardingPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <limits>

namespace game {

using eng::Vector3;

namespace {

/// Corners and edges closer than this count as touching, not crossing.
constexpr float cTouch = 0.01f;

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return eng::Mathf::Sqrt(dx * dx + dz * dz);
}

} // namespace

BoardingPath BoardingPath::Of(const eng::Transform& vehicle, int layer) {
    BoardingPath plan;
    bool any = false;
    for (const eng::BoxCollider* box : vehicle.GetGameObject().GetComponentsInChildren<eng::BoxCollider>()) {
        if (box->IsTrigger() || !box->Enabled() ||
            eng::Physics::GetIgnoreLayerCollision(box->GetGameObject().Layer(), layer)) {
            continue;
        }
        const eng::Transform& frame = box->GetGameObject().GetTransform();
        const Vector3 half = box->Size() * 0.5f;
        for (int k = 0; k < 8; ++k) {
            // The three low bits of k pick the sign on each axis, so 0 to 7 visits all eight
            // corners; k = 5 gives (+x, -y, +z).
            const Vector3 corner(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                 k & 4 ? half.z : -half.z);
            // Goes through world space because a box may sit on a child that is turned against the
            // vehicle. A tilted box can reach furthest with any corner, so all eight are measured.
            const Vector3 local = vehicle.InverseTransformPoint(frame.TransformPoint(box->Center() + corner));
            // The first corner sets both ends of each range. Starting from the zeros would stretch
            // the plan to the vehicle's origin even where no box reaches it.
            if (!any) {
                plan.minX = plan.maxX = local.x;
                plan.minZ = plan.maxZ = local.z;
                any = true;
            }
            plan.minX = std::min(plan.minX, local.x);
            plan.maxX = std::max(plan.maxX, local.x);
            plan.minZ = std::min(plan.minZ, local.z);
            plan.maxZ = std::max(plan.maxZ, local.z);
        }
    }
    // With no box the plan stays all zero; growing it would leave a square obstacle, 1 across,
    // round the origin.
    if (any) {
        plan.minX -= cClearance;
        plan.maxX += cClearance;
        plan.minZ -= cClearance;
        plan.maxZ += cClearance;
    }
    return plan;
}

bool BoardingPath::Contains(const Vector3& p) const {
    return p.x > minX + cTouch && p.x < maxX - cTouch && p.z > minZ + cTouch && p.z < maxZ - cTouch;
}

bool BoardingPath::Crosses(const Vector3& a, const Vector3& b) const {
    // Clips the segment against the plan shrunk by the touching distance (Liang-Barsky).
    float t0 = 0.0f;
    // t0 to t1 is the stretch of the segment still inside the plan, as fractions of the way from a
    // to b.
    float t1 = 1.0f;
    const float d[2] = {b.x - a.x, b.z - a.z};
    const float p[2] = {a.x, a.z};
    const float lo[2] = {minX + cTouch, minZ + cTouch};
    const float hi[2] = {maxX - cTouch, maxZ - cTouch};
    // Nothing is left after shrinking: the all-zero plan gives 0.01 to -0.01, so an empty plan
    // never blocks a walk.
    if (lo[0] >= hi[0] || lo[1] >= hi[1]) {
        return false;
    }
    for (int axis = 0; axis < 2; ++axis) {
        // The segment runs parallel to this axis's edges, so dividing would blow up. It is either
        // outside the whole way or not limited by this axis.
        if (eng::Mathf::Abs(d[axis]) < 1e-6f) {
            if (p[axis] <= lo[axis] || p[axis] >= hi[axis]) {
                return false;
            }
            continue;
        }
        float enter = (lo[axis] - p[axis]) / d[axis];
        float leave = (hi[axis] - p[axis]) / d[axis];
        // Walking towards lower values meets the high edge first. From 3 to -3 across -1 to 1 the
        // quotients are 0.67 and 0.33, swapped to enter at 0.33.
        if (enter > leave) {
            std::swap(enter, leave);
        }
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 >= t1) {
            return false;
        }
    }
    return true;
}

Vector3 BoardingPath::NextPoint(const Vector3& from, const Vector3& to) const {
    Vector3 start = from;
    if (Contains(from)) {
        // On the nearest edge: from just inside the plan the walk goes on as from there; from deeper
        // inside it first steps out to it.
        const float toMinX = from.x - minX;
        const float toMaxX = maxX - from.x;
        const float toMinZ = from.z - minZ;
        const float toMaxZ = maxZ - from.z;
        const float nearest = std::min({toMinX, toMaxX, toMinZ, toMaxZ});
        // The exact comparison holds because nearest is a copy of one of the four distances; a tie
        // goes to the first one tested.
        if (nearest == toMinX) {
            start.x = minX;
        } else if (nearest == toMaxX) {
            start.x = maxX;
        } else if (nearest == toMinZ) {
            start.z = minZ;
        } else {
            start.z = maxZ;
        }
        if (nearest > cCornerReach) {
            return start;
        }
    }
    const std::array<Vector3, 4> corners = {Vector3(minX, from.y, minZ), Vector3(maxX, from.y, minZ),
                                            Vector3(maxX, from.y, maxZ), Vector3(minX, from.y, maxZ)};
    // A corner all but reached counts as reached: the walk goes on from it along the edge.
    for (const Vector3& corner : corners) {
        if (Flat(start, corner) < cCornerReach) {
            start = corner;
        }
    }
    if (!Crosses(start, to)) {
        return to;
    }
    // Round one corner, or two neighbouring ones along an edge; the shortest of those that are clear.
    float best = std::numeric_limits<float>::max();
    // Stays the answer if no way round is clear, as when `to` lies inside the plan and every last
    // leg crosses it.
    Vector3 next = to;
    for (size_t i = 0; i < corners.size(); ++i) {
        const float first = Flat(start, corners[i]);
        // Skips the corner being stood on, which would otherwise be returned again and hold the
        // walker there.
        if (first < cTouch || Crosses(start, corners[i])) {
            continue;
        }
        if (!Crosses(corners[i], to) && first + Flat(corners[i], to) < best) {
            best = first + Flat(corners[i], to);
            next = corners[i];
        }
        // Steps 1 and 3 reach the two neighbours in the ring of four: corner 0 pairs with 1 and 3.
        // The leg between neighbours follows an edge, which never counts as crossing, so it goes
        // unchecked.
        for (size_t step : {size_t{1}, size_t{3}}) {
            const Vector3& then = corners[(i + step) % corners.size()];
            const float length = first + Flat(corners[i], then) + Flat(then, to);
            if (!Crosses(then, to) && length < best) {
                best = length;
                next = corners[i];
            }
        }
    }
    return next;
}

float BoardingPath::WalkLength(const Vector3& from, const Vector3& to) const {
    // Round a box the walk turns at most at three corners; the bound only guards against a plan whose
    // corners the walk cannot leave.
    constexpr int cMostTurns = 6;
    float length = 0.0f;
    Vector3 at = from;
    for (int turn = 0; turn < cMostTurns; ++turn) {
        const Vector3 next = NextPoint(at, to);
        length += Flat(at, next);
        if (next == to) {
            return length;
        }
        at = next;
    }
    return length + Flat(at, to);
}

} // namespace game
