// The player's animator: parameters drive its states, playback rates and root motion.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidClips.h"
#include "tests/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using eng::Animator;
using eng::HumanBone;
using eng::Vector3;

namespace {

// One character with an animator, already stepped once, so tests change parameters on a running
// animator instead of a newly built one.
struct Scene1 {
    test::TestWorld world;
    animtest::Character c;

    explicit Scene1(float yawDeg = 0.0f) {
        world.Build([&](eng::Scene& s) { c = animtest::MakeCharacter(s, "Player", {}, yawDeg); });
        world.Step();
    }
    Animator& Anim() const { return *c.animator; }
};

// `set` is applied once, then the world runs for `seconds` before the state name is compared.
struct TransitionCase {
    const char* what;
    std::function<void(Animator&)> set;
    float seconds;
    const char* expected;
};

TEST(Animator, ParametersMoveTheBaseLayerBetweenStates) {
    // The same input can appear with two durations to catch both ends of a clip: the jump is still
    // under way at 0.2 seconds and over by 1.5, and boarding turns into sitting by 5 seconds.
    const TransitionCase cases[] = {
        {"standing", [](Animator&) {}, 0.5f, "Locomotion"},
        {"running", [](Animator& a) { a.SetFloat("Speed", 1.0f); }, 0.5f, "Locomotion"},
        {"crouching", [](Animator& a) { a.SetBool("Crouch", true); }, 0.5f, "Crouch"},
        {"aiming", [](Animator& a) { a.SetBool("Aiming", true); }, 0.5f, "Aim"},
        {"aiming wins over crouching",
         [](Animator& a) {
             // Both flags are up in the same frame, so the result depends on which state has
             // priority.
             a.SetBool("Crouch", true);
             a.SetBool("Aiming", true);
         },
         0.5f, "Aim"},
        {"off the ground", [](Animator& a) { a.SetBool("OnGround", false); }, 0.5f, "Fall"},
        {"jump take-off", [](Animator& a) { a.SetTrigger("Jump"); }, 0.2f, "Jump"},
        {"jump landed", [](Animator& a) { a.SetTrigger("Jump"); }, 1.5f, "Locomotion"},
        {"jump into a fall",
         [](Animator& a) {
             // With the ground flag down, the finished jump has to lead to the fall instead of
             // standing.
             a.SetTrigger("Jump");
             a.SetBool("OnGround", false);
         },
         1.5f, "Fall"},
        {"boarding", [](Animator& a) { a.SetBool("EnterCar", true); }, 0.5f, "EnterCar"},
        {"seated after boarding", [](Animator& a) { a.SetBool("EnterCar", true); }, 5.0f, "SitInCar"},
        {"boarding from the aiming stance",
         [](Animator& a) {
             // Boarding must be reachable even though aiming is still raised.
             a.SetBool("Aiming", true);
             a.SetBool("EnterCar", true);
         },
         0.5f, "EnterCar"},
    };
    for (const TransitionCase& tc : cases) {
        // A new scene for each case keeps parameters from leaking into the next one.
        Scene1 s;
        tc.set(s.Anim());
        s.world.StepSeconds(tc.seconds);
        EXPECT_EQ(s.Anim().CurrentStateName(), tc.expected) << tc.what;
        // The durations leave time for the cross-fade to finish, so the name belongs to a settled
        // state.
        EXPECT_FALSE(s.Anim().IsInTransition()) << tc.what;
    }
}

TEST(Animator, LoweringAStanceReturnsToLocomotion) {
    const char* stances[] = {"Crouch", "Aiming", "EnterCar"};
    for (const char* stance : stances) {
        Scene1 s;
        s.Anim().SetBool(stance, true);
        s.world.StepSeconds(0.5f);
        // Without this check the test would pass even if the stance had never been taken. It
        // compares against standing because parameter and state names can differ: "Aiming" leads
        // to "Aim".
        ASSERT_NE(s.Anim().CurrentStateName(), "Locomotion") << stance;
        s.Anim().SetBool(stance, false);
        s.world.StepSeconds(0.5f);
        EXPECT_EQ(s.Anim().CurrentStateName(), "Locomotion") << stance;
    }
}

TEST(Animator, SpeedAndAimingWalkSetTheRootMotion) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        Vector3 velocity;
    };
    // The character faces +X here, so its forward walk moves along +X and its right along -Z.
    const Case cases[] = {
        {"still", [](Animator&) {}, {0.0f, 0.0f, 0.0f}},
        {"walk", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, {1.4f, 0.0f, 0.0f}},
        {"jog", [](Animator& a) { a.SetFloat("Speed", 0.75f); }, {2.7f, 0.0f, 0.0f}},
        {"run", [](Animator& a) { a.SetFloat("Speed", 1.0f); }, {4.0f, 0.0f, 0.0f}},
        {"aim forward",
         [](Animator& a) {
             a.SetBool("Aiming", true);
             a.SetFloat("GoForward", 1.0f);
         },
         {1.2f, 0.0f, 0.0f}},
        {"aim back",
         [](Animator& a) {
             a.SetBool("Aiming", true);
             a.SetFloat("GoForward", -1.0f);
         },
         {-1.0f, 0.0f, 0.0f}},
        {"aim strafe right",
         [](Animator& a) {
             a.SetBool("Aiming", true);
             a.SetFloat("Turnx", 1.0f);
         },
         {0.0f, 0.0f, -1.0f}},
        {"aim strafe left",
         [](Animator& a) {
             a.SetBool("Aiming", true);
             a.SetFloat("Turnx", -1.0f);
         },
         {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& tc : cases) {
        // Turning the character separates world from local axes: a delta left in the character's
        // own space would show up on Z instead of X.
        Scene1 s(90.0f);
        tc.set(s.Anim());
        // Half a second lets the blend settle, so the last frame's delta shows the steady speed.
        s.world.StepSeconds(0.5f);
        const float dt = 1.0f / 60.0f;
        // The delta covers one frame, so dividing by the frame time gives a velocity: about 0.0233
        // in a frame is 1.4 a second.
        const Vector3 v = s.Anim().DeltaPosition() / dt;
        EXPECT_NEAR(v.x, tc.velocity.x, 0.05f) << tc.what;
        EXPECT_NEAR(v.y, tc.velocity.y, 0.05f) << tc.what;
        EXPECT_NEAR(v.z, tc.velocity.z, 0.05f) << tc.what;
        // Root motion is off: the object stays put, and the root is where the clips would take it.
        EXPECT_EQ(s.c.root->GetTransform().Position(), Vector3::Zero()) << tc.what;
        // The object stands at the origin, so its position plus the delta is just the delta.
        EXPECT_EQ(s.Anim().RootPosition(), s.Anim().DeltaPosition()) << tc.what;
    }
}

TEST(Animator, AppliedRootMotionMovesTheObject) {
    Scene1 s(90.0f);
    EXPECT_FALSE(s.Anim().ApplyRootMotion());
    s.Anim().SetApplyRootMotion(true);
    s.Anim().SetFloat("Speed", 0.5f);
    s.world.StepSeconds(2.0f);
    const Vector3 p = s.c.root->GetTransform().Position();
    // Two seconds at 1.4 would cover 2.8, and the lower bound leaves room for the blend from
    // standing.
    EXPECT_GT(p.x, 2.0f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Once motion is applied, the object has already taken the step, so both positions agree.
    EXPECT_EQ(s.Anim().RootPosition(), p);
    // Walking straight must leave the starting yaw of 90 degrees alone.
    EXPECT_LT(eng::Quaternion::Angle(s.Anim().RootRotation(), eng::Quaternion::Euler(0.0f, 90.0f, 0.0f)),
              0.01f);
}

// Thirty frames are half a second, so the expected progress is 0.5 times the multiplier over the
// clip length: doubling the multiplier doubles the distance through the clip.
TEST(Animator, CarClipsPlayAtTheirMultiplier) {
    struct Case {
        const char* state;
        const char* multiplier;
        float value;
        const eng::AnimationClip& clip;
    };
    const Case cases[] = {
        {"EnterCar", "CarEnterMultiplier", 1.0f, eng::HumanoidClips::EnterCar()},
        {"EnterCar", "CarEnterMultiplier", 1.5f, eng::HumanoidClips::EnterCar()},
        {"EnterCar", "CarEnterMultiplier", 2.0f, eng::HumanoidClips::EnterCar()},
        {"ExitCar", "CarExitMultiplier", 1.0f, eng::HumanoidClips::ExitCar()},
        {"ExitCar", "CarExitMultiplier", 2.0f, eng::HumanoidClips::ExitCar()},
    };
    for (const Case& tc : cases) {
        Scene1 s;
        // Keep boarding raised so that the seat clip is not left for standing.
        s.Anim().SetBool("EnterCar", std::string(tc.state) == "EnterCar");
        // Set before playing, so the rate holds from the clip's first frame.
        s.Anim().SetFloat(tc.multiplier, tc.value);
        s.Anim().Play(tc.state);
        s.world.Step(30);
        // If the state had already been left, the time below would belong to another clip.
        ASSERT_TRUE(s.Anim().IsInState(tc.state)) << tc.state << " x" << tc.value;
        EXPECT_NEAR(s.Anim().NormalizedTime(), 0.5f * tc.value / tc.clip.Length(), 1e-3f)
            << tc.state << " x" << tc.value;
    }
}

TEST(Animator, PlayJumpsToTheExitClipAtOnceAndItEndsStanding) {
    Scene1 s;
    s.Anim().SetBool("EnterCar", true);
    s.world.StepSeconds(5.0f);
    ASSERT_TRUE(s.Anim().IsInState("SitInCar"));

    // The leaving sequence lowers boarding and plays the exit state in the same frame.
    s.Anim().SetBool("EnterCar", false);
    s.Anim().Play("ExitCar");
    EXPECT_TRUE(s.Anim().IsInState("ExitCar"));
    EXPECT_FALSE(s.Anim().IsInTransition());
    // Checked before any step: `Play` takes effect in the call itself, from the very start of the
    // clip.
    EXPECT_EQ(s.Anim().NormalizedTime(), 0.0f);
    s.world.Step();
    EXPECT_TRUE(s.Anim().IsInState("ExitCar"));
    // Full weight after one frame shows that nothing of the seated pose is being faded out.
    EXPECT_EQ(s.Anim().StateWeight("ExitCar"), 1.0f);

    // An unknown state name is ignored and the current state stays.
    s.Anim().Play("NoSuchState");
    EXPECT_TRUE(s.Anim().IsInState("ExitCar"));

    s.world.StepSeconds(eng::HumanoidClips::ExitCar().Length() + 0.5f);
    EXPECT_TRUE(s.Anim().IsInState("Locomotion"));
}

TEST(Animator, ExitFlagEndsTheExitClipEarly) {
    Scene1 s;
    s.Anim().Play("ExitCar");
    s.world.StepSeconds(0.5f * eng::HumanoidClips::ExitCar().Length());
    // Raised at the halfway point, too early for the exit, so the next step must still find the
    // clip playing.
    s.Anim().SetBool("ExitCar", true);
    s.world.Step();
    EXPECT_TRUE(s.Anim().IsInState("ExitCar"));
    // Past three quarters of the clip plus the cross-fade, well before the clip's own end.
    s.world.StepSeconds(0.3f * eng::HumanoidClips::ExitCar().Length() + 0.4f);
    EXPECT_TRUE(s.Anim().IsInState("Locomotion"));
}

// Both characters get the same parameters and differ only in layer weight, so any difference in
// pose comes from the reload layer. Their different positions do not matter, because local
// rotations are compared.
TEST(Animator, ReloadLayerMovesOnlyTheArmsAndOnlyWithWeight) {
    test::TestWorld world;
    animtest::Character weighted;
    animtest::Character unweighted;
    world.Build([&](eng::Scene& s) {
        weighted = animtest::MakeCharacter(s, "Weighted");
        unweighted = animtest::MakeCharacter(s, "Unweighted", {3.0f, 0.0f, 0.0f});
    });
    ASSERT_EQ(weighted.animator->GetLayerIndex("Reload"), 1);
    // The layer has no weight by default, which is why the second character serves as the
    // reference.
    EXPECT_EQ(weighted.animator->GetLayerWeight(1), 0.0f);
    for (const animtest::Character* c : {&weighted, &unweighted}) {
        c->animator->SetBool("Reloading", true);
    }
    weighted.animator->SetLayerWeight(1, 1.0f);
    world.StepSeconds(0.7f);
    EXPECT_TRUE(weighted.animator->IsInState("Reload", 1));

    const auto a = weighted.LocalPose();
    const auto b = unweighted.LocalPose();
    const auto angle = [&](HumanBone bone) {
        const auto i = static_cast<size_t>(bone);
        return eng::Quaternion::Angle(a[i], b[i]);
    };
    EXPECT_GT(angle(HumanBone::LeftLowerArm), 5.0f);
    EXPECT_GT(angle(HumanBone::RightLowerArm), 10.0f);
    // A sample of bones outside the arms, which must match almost exactly.
    for (HumanBone bone : {HumanBone::Hips, HumanBone::Spine, HumanBone::Head, HumanBone::LeftUpperLeg,
                           HumanBone::RightLowerLeg}) {
        EXPECT_LT(angle(bone), 0.01f) << eng::HumanoidRig::BoneName(bone);
    }
    // The base layer cannot be weighted down.
    weighted.animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(weighted.animator->GetLayerWeight(0), 1.0f);
}

// The animator is stopped in mid-run, where a skipped freeze would show at once in both the pose
// and the clip time.
TEST(Animator, DisabledAnimatorLeavesThePose) {
    Scene1 s;
    s.Anim().SetFloat("Speed", 1.0f);
    s.world.StepSeconds(0.4f);
    s.Anim().SetEnabled(false);
    const auto frozen = s.c.LocalPose();
    const float time = s.Anim().NormalizedTime();
    s.world.StepSeconds(0.3f);
    EXPECT_LT(animtest::PoseDifference(frozen, s.c.LocalPose()), 1e-4f);
    // Exact equality, because no time at all may pass while disabled.
    EXPECT_EQ(s.Anim().NormalizedTime(), time);

    s.Anim().SetEnabled(true);
    s.world.StepSeconds(0.2f);
    // Shows that the still pose came from disabling and that enabling is enough to get it moving
    // again.
    EXPECT_GT(animtest::PoseDifference(frozen, s.c.LocalPose()), 1.0f);
}

TEST(Animator, RebindStartsAfresh) {
    Scene1 s;
    s.Anim().SetBool("EnterCar", true);
    s.Anim().SetFloat("CarEnterMultiplier", 2.0f);
    s.world.StepSeconds(1.0f);
    // The state and parameters are read with no step in between, so the reset has to be complete
    // when the call returns.
    s.Anim().Rebind();
    EXPECT_TRUE(s.Anim().IsInState("Locomotion"));
    EXPECT_FALSE(s.Anim().GetBool("EnterCar"));
    // Defaults are not all zero: the multiplier returns to 1 and the ground flag to true.
    EXPECT_EQ(s.Anim().GetFloat("CarEnterMultiplier"), 1.0f);
    EXPECT_TRUE(s.Anim().GetBool("OnGround"));
}

// Reading an unknown name gives zero or false, and setting it makes the value readable from then
// on.
TEST(Animator, UndeclaredParametersReadAsZeroUntilSet) {
    Scene1 s;
    EXPECT_EQ(s.Anim().GetFloat("Forward"), 0.0f);
    EXPECT_FALSE(s.Anim().GetBool("Sprinting"));
    s.Anim().SetFloat("Forward", 0.25f);
    s.Anim().SetBool("Sprinting", true);
    EXPECT_EQ(s.Anim().GetFloat("Forward"), 0.25f);
    EXPECT_TRUE(s.Anim().GetBool("Sprinting"));
    // A step with the extra parameters in place shows that they do not move the state machine.
    s.world.Step();
    EXPECT_TRUE(s.Anim().IsInState("Locomotion"));
}

} // namespace
