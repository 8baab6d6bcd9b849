// The IK pass: game components set hand, foot and look-at goals in their hook and the rig follows.
#include "engine/anim/Animator.h"
#include "tests/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Animator;
using eng::HumanBone;
using eng::Quaternion;
using eng::Vector3;
using Goal = eng::Animator::IKGoal;

namespace {

// One row for each goal: the bone the limb turns about, the bone that has to arrive at the goal,
// and the distance in metres between the two when the limb is straight.
struct Limb {
    const char* what;
    Goal goal;
    HumanBone root;
    HumanBone end;
    float length;
};

const Limb cLimbs[] = {
    {"right hand", Goal::RightHand, HumanBone::RightUpperArm, HumanBone::RightHand, 0.56f},
    {"left hand", Goal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftHand, 0.56f},
    {"left foot", Goal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftFoot, 0.85f},
    {"right foot", Goal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightFoot, 0.85f},
};

// Two characters facing different ways: the first carries the hook, the second shows the plain animation.
struct Pair {
    // Both figures live in one world and step together, so the plain one shows where the animation
    // alone would have put the hooked one in the same frame.
    test::TestWorld world;
    animtest::Character hooked;
    animtest::Character plain;
    // Null until the build callback has run; the component belongs to the hooked character's root
    // object.
    animtest::IKHook* hook = nullptr;

    // Both figures get the same yaw and differ only by 4 m along x, so taking (4, 0, 0) off a
    // position of the plain figure gives the matching point on the hooked one.
    explicit Pair(float yawDeg = 0.0f) {
        world.Build([&](eng::Scene& s) {
            hooked = animtest::MakeCharacter(s, "Player", {}, yawDeg);
            plain = animtest::MakeCharacter(s, "Plain", {4.0f, 0.0f, 0.0f}, yawDeg);
            hook = hooked.root->AddComponent<animtest::IKHook>();
        });
    }
};

TEST(InverseKinematics, LimbReachesAReachableGoal) {
    const Vector3 directions[] = {
        {0.0f, 0.0f, 1.0f}, {1.0f, -0.5f, 0.6f}, {-0.3f, 0.8f, 0.5f}, {0.2f, -1.0f, 0.4f}};
    for (const Limb& limb : cLimbs) {
        for (const Vector3& direction : directions) {
            // The yaw makes the figure's own axes differ from the world's, so goals taken in the
            // wrong space would miss. A new pair for each case keeps one pose from leaking into
            // the next.
            Pair p(30.0f);
            // Declared outside the hook because the hook writes it through a reference and the
            // checks read the value of the last call after stepping.
            Vector3 goal;
            const Quaternion grip = Quaternion::Euler(10.0f, 70.0f, -20.0f);
            p.hook->onIK = [&](Animator& a, int) {
                // The goal lies at 80 percent of the limb's length from its root, so the joint has
                // to bend: 0.8 * 0.56 = 0.448 m for an arm and 0.8 * 0.85 = 0.68 m for a leg.
                goal = p.hooked.At(limb.root) + direction.Normalized() * (0.8f * limb.length);
                // Weights are set again on every call because they fall back to zero with the next
                // update, as GoalsLastOneUpdate shows.
                a.SetIKPositionWeight(limb.goal, 1.0f);
                a.SetIKRotationWeight(limb.goal, 1.0f);
                a.SetIKPosition(limb.goal, goal);
                a.SetIKRotation(limb.goal, grip);
            };
            p.world.Step(3);
            EXPECT_LT(Vector3::Distance(p.hooked.At(limb.end), goal), 0.01f) << limb.what;
            // Rotation() is compared with the grip directly, so the goal rotation counts in world
            // space and the figure's 30 degree yaw is not added to it.
            EXPECT_LT(Quaternion::Angle(p.hooked.rig->Bone(limb.end)->Rotation(), grip), 0.5f) << limb.what;
            // The limb turns about its root, which stays where the animation put it.
            EXPECT_NEAR(Vector3::Distance(p.hooked.At(limb.root), p.plain.At(limb.root) - Vector3{4, 0, 0}),
                        0.0f, 1e-4f);
        }
    }
}

TEST(InverseKinematics, UnreachableGoalStraightensTheLimbTowardsIt) {
    for (const Limb& limb : cLimbs) {
        Pair p;
        const Vector3 direction = Vector3{0.4f, -0.2f, 1.0f}.Normalized();
        p.hook->onIK = [&](Animator& a, int) {
            a.SetIKPositionWeight(limb.goal, 1.0f);
            // The direction has unit length, so the goal is 3 m away, far beyond the 0.56 m and
            // 0.85 m the limbs can span.
            a.SetIKPosition(limb.goal, p.hooked.At(limb.root) + direction * 3.0f);
        };
        p.world.Step(2);
        const Vector3 reach = p.hooked.At(limb.end) - p.hooked.At(limb.root);
        EXPECT_NEAR(reach.Magnitude(), limb.length, 0.01f) << limb.what;
        EXPECT_LT(Vector3::Angle(reach, direction), 1.0f) << limb.what;
    }
}

TEST(InverseKinematics, PositionWeightGoesPartWay) {
    const float weights[] = {0.0f, 0.25f, 0.5f, 1.0f};
    for (float weight : weights) {
        Pair p;
        // The offset is about 0.46 m long, inside the arm's 0.56 m reach, so a hand that stops
        // short does so because of the weight and not the distance.
        const Vector3 offset{0.15f, 0.25f, 0.35f};
        Vector3 goal;
        p.hook->onIK = [&](Animator& a, int) {
            goal = p.hooked.At(HumanBone::RightUpperArm) + offset;
            a.SetIKPositionWeight(Goal::RightHand, weight);
            a.SetIKPosition(Goal::RightHand, goal);
        };
        p.world.Step(2);
        const Vector3 animated = p.plain.At(HumanBone::RightHand) - Vector3{4.0f, 0.0f, 0.0f};
        // The hand is expected on the straight line between its animated place and the goal:
        // weight 0.25 covers a quarter of that line, and weight 0 leaves the animation as it was.
        const Vector3 expected = Vector3::LerpUnclamped(animated, goal, weight);
        EXPECT_LT(Vector3::Distance(p.hooked.At(HumanBone::RightHand), expected), 0.01f) << weight;
    }
}

TEST(InverseKinematics, LookAtTurnsTheHeadOnlyWithWeight) {
    struct Case {
        const char* what;
        float weight;
        Vector3 target;
        float headToTarget; // degrees between the head's forward and the target, or < 0 for no check
        float headToBody;   // degrees between the head's forward and the body's, or < 0 for no check
    };
    // The last target lies behind the left shoulder, about 150 degrees from straight ahead, so the
    // head has to stop at 90. The second is about 45 degrees to the left and above the head,
    // within the limit, so the head must point right at it.
    const Case cases[] = {
        {"weight 0 leaves the head", 0.0f, {-2.0f, 3.0f, 2.0f}, -1.0f, 0.0f},
        {"full weight looks at it", 1.0f, {-2.0f, 2.5f, 2.0f}, 0.0f, -1.0f},
        {"behind is limited to a quarter turn", 1.0f, {-2.0f, 1.6f, -3.5f}, -1.0f, 90.0f},
    };
    for (const Case& tc : cases) {
        Pair p;
        p.hook->onIK = [&](Animator& a, int) {
            a.SetLookAtWeight(tc.weight);
            a.SetLookAtPosition(tc.target);
        };
        p.world.Step(2);
        const eng::Transform& head = *p.hooked.rig->Bone(HumanBone::Head);
        if (tc.weight == 0.0f) {
            const Quaternion plainHead = p.plain.rig->Bone(HumanBone::Head)->Rotation();
            EXPECT_LT(Quaternion::Angle(head.Rotation(), plainHead), 1e-3f) << tc.what;
        }
        if (tc.headToTarget >= 0.0f) {
            EXPECT_NEAR(Vector3::Angle(head.Forward(), tc.target - head.Position()), tc.headToTarget, 1.0f)
                << tc.what;
        }
        if (tc.headToBody >= 0.0f) {
            // The pair is built with yaw 0, so the world's forward is also the body's.
            EXPECT_NEAR(Vector3::Angle(head.Forward(), Vector3::Forward()), tc.headToBody, 3.0f) << tc.what;
        }
    }
}

TEST(InverseKinematics, GoalsLastOneUpdate) {
    Pair p;
    int frame = 0;
    p.hook->onIK = [&](Animator& a, int) {
        // Just the first call sets a goal. The second frame runs the hook again but asks for
        // nothing, so whatever is left then would be carried over.
        if (frame++ == 0) {
            a.SetIKPositionWeight(Goal::LeftHand, 1.0f);
            a.SetIKPosition(Goal::LeftHand, p.hooked.At(HumanBone::LeftUpperArm) + Vector3{0, 0, 0.5f});
        }
    };
    p.world.Step();
    EXPECT_GT(Vector3::Distance(p.hooked.At(HumanBone::LeftHand),
                                p.plain.At(HumanBone::LeftHand) - Vector3{4, 0, 0}),
              0.2f);
    p.world.Step();
    // Exactly zero is expected, since the weight is reset and not faded out; the hand is then back
    // on the plain figure's pose.
    EXPECT_EQ(p.hooked.animator->GetIKPositionWeight(Goal::LeftHand), 0.0f);
    EXPECT_LT(Vector3::Distance(p.hooked.At(HumanBone::LeftHand),
                                p.plain.At(HumanBone::LeftHand) - Vector3{4, 0, 0}),
              1e-4f);
}

// Records the order of the frame's hooks on one object.
class OrderProbe : public eng::Component {
public:
    // Has to be set before the next step, because both hooks write through it without a check. The
    // vector belongs to the test.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

TEST(InverseKinematics, HookRunsOncePerFrameBetweenUpdateAndLateUpdate) {
    Pair p;
    std::vector<std::string> log;
    int lastLayer = -1;
    p.hooked.root->AddComponent<OrderProbe>()->log = &log;
    p.hook->onIK = [&](Animator&, int layer) {
        log.push_back("IK");
        lastLayer = layer;
    };
    p.world.Step(3);
    EXPECT_EQ(p.hook->calls, 3);
    EXPECT_EQ(lastLayer, 0);
    // Three frames with three entries each. The check ends the test on another size, since the
    // loop below reads up to i + 2.
    ASSERT_EQ(log.size(), 9u);
    for (size_t i = 0; i < log.size(); i += 3) {
        EXPECT_EQ(log[i], "Update");
        EXPECT_EQ(log[i + 1], "IK");
        EXPECT_EQ(log[i + 2], "LateUpdate");
    }

    // Neither a disabled hook nor a disabled animator runs the pass.
    p.hook->SetEnabled(false);
    p.world.Step();
    EXPECT_EQ(p.hook->calls, 3);
    p.hook->SetEnabled(true);
    p.hooked.animator->SetEnabled(false);
    p.world.Step();
    EXPECT_EQ(p.hook->calls, 3);
    p.hooked.animator->SetEnabled(true);
    // The count goes from 3 to 4, so the frames missed while something was disabled are not made
    // up for.
    p.world.Step();
    EXPECT_EQ(p.hook->calls, 4);
}

} // namespace
