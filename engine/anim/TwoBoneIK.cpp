// The law of cosines places the middle joint; two shortest-arc turns then carry the bones onto it.
#include "engine/anim/TwoBoneIK.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

constexpr float cTiny = 1e-5f;

} // namespace

// The weight is spent on the goal, not on the joint angles: the solver aims for a point part of
// the way from the end's present position to the target, then solves fully for that point. It
// relies on `lower` moving with `upper`, and `end` with `lower`.
void TwoBoneIK::Solve(Transform& upper, Transform& lower, const Transform& end, const Vector3& target,
                      const Vector3& hint, float weight) {
    weight = Mathf::Clamp01(weight);
    if (weight <= 0.0f) {
        return;
    }
    const Vector3 a = upper.Position();
    const Vector3 b = lower.Position();
    const Vector3 c = end.Position();
    const Vector3 goal = Vector3::LerpUnclamped(c, target, weight);
    const float l1 = Vector3::Distance(a, b);
    const float l2 = Vector3::Distance(b, c);
    const Vector3 toGoal = goal - a;
    const float distance = toGoal.Magnitude();
    if (l1 < cTiny || l2 < cTiny || distance < cTiny) {
        return;
    }
    const Vector3 dir = toGoal / distance;
    // Keeps the three lengths a possible triangle, so the division below has a positive `reach`.
    const float reach = Mathf::Clamp(distance, Mathf::Abs(l1 - l2) + cTiny, l1 + l2);
    // With both bones 0.3 long and the goal 0.3 away, the cosine is 0.09 / 0.18 = 0.5, so the
    // joint lies 0.15 along the line and about 0.26 out to the side.
    const float cosUpper =
        Mathf::Clamp((l1 * l1 + reach * reach - l2 * l2) / (2.0f * l1 * reach), -1.0f, 1.0f);
    const float sinUpper = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - cosUpper * cosUpper));

    // The bend plane holds the limb's direction and the hint; fall back to the current bend if they line up.
    Vector3 bend = Vector3::ProjectOnPlane(hint, dir);
    if (bend.SqrMagnitude() < cTiny) {
        bend = Vector3::ProjectOnPlane(b - a, dir);
    }
    if (bend.SqrMagnitude() < cTiny) {
        bend = Vector3::ProjectOnPlane(Vector3::Up(), dir);
    }
    bend.Normalize();

    const Vector3 joint = a + dir * (cosUpper * l1) + bend * (sinUpper * l1);
    upper.SetRotation(Quaternion::FromToRotation(b - a, joint - a) * upper.Rotation());

    const Vector3 reached = a + dir * reach;
    // The turn of `upper` has already carried the end along, so its position must be read again;
    // `c` is out of date here.
    const Vector3 endNow = end.Position();
    lower.SetRotation(Quaternion::FromToRotation(endNow - joint, reached - joint) * lower.Rotation());
}

void TwoBoneIK::AimAt(Transform& bone, const Transform& aimed, const Vector3& target,
                      const Vector3& bodyForward, float maxAngleDeg, float weight) {
    weight = Mathf::Clamp01(weight);
    if (weight <= 0.0f) {
        return;
    }
    Vector3 wanted = (target - aimed.Position()).Normalized();
    if (wanted == Vector3::Zero()) {
        return;
    }
    const float offBody = Vector3::Angle(bodyForward, wanted);
    if (offBody > maxAngleDeg && offBody > cTiny) {
        // With a limit of 60 and a target 90 degrees off, the factor is 2/3, which stops the
        // direction at 60.
        wanted = Vector3::Slerp(bodyForward.Normalized(), wanted, maxAngleDeg / offBody).Normalized();
    }
    const Quaternion turn = Quaternion::FromToRotation(aimed.Forward(), wanted);
    bone.SetRotation(Quaternion::Slerp(Quaternion::Identity(), turn, weight) * bone.Rotation());
}

} // namespace eng
