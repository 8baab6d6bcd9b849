// The legacy clip player the pedestrians walk with.
#include "engine/anim/Animation.h"
#include "engine/anim/HumanoidClips.h"
#include "tests/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>

using eng::Animation;
using eng::HumanBone;

namespace {

// Builds a fresh world per test, so clip time and pose begin from the same state. The character
// has no Animator, which leaves the Animation component as its clip player. Both pointers lead
// into the scene built in `world` and must not be used after the Walker is gone.
struct Walker {
    test::TestWorld world;
    animtest::Character c;
    Animation* animation = nullptr;

    Walker() {
        world.Build([&](eng::Scene& s) {
            c = animtest::MakeCharacter(s, "Pedestrian", {}, 0.0f, false);
            animation = c.root->AddComponent<Animation>();
        });
    }
    // Both helpers dereference the state without a null check, so they rely on a clip being
    // registered as "Animation" although no test adds one; the first test asserts this before it
    // calls Length.
    float Length() const { return animation->GetState("Animation")->Length(); }
    float Time() const { return animation->GetState("Animation")->time; }
};

TEST(Animation, WalkCycleStartsByItselfAndLoops) {
    Walker w;
    ASSERT_NE(w.animation->GetState("Animation"), nullptr);
    EXPECT_TRUE(w.animation->IsPlaying("Animation"));
    const float length = w.Length();
    // The steps below are fractions of this length; a clip of almost no length would make the
    // quarter and half cycle the same moment.
    ASSERT_GT(length, 0.5f);

    // A quarter of the way in, then again one and two cycles later: the same pose each time.
    w.world.StepSeconds(0.25f * length);
    const auto quarter = w.c.LocalPose();
    // A newly built rig has identity local rotations, so the distance from identity tells how far
    // the clip has moved the bones.
    std::array<eng::Quaternion, eng::cHumanBoneCount> rest;
    rest.fill(eng::Quaternion::Identity());
    EXPECT_GT(animtest::PoseDifference(quarter, rest), 15.0f);
    w.world.StepSeconds(length);
    // PoseDifference returns the worst bone, so a result under 1 degree means that no single bone
    // has drifted after a full cycle.
    EXPECT_LT(animtest::PoseDifference(quarter, w.c.LocalPose()), 1.0f);
    w.world.StepSeconds(length);
    EXPECT_LT(animtest::PoseDifference(quarter, w.c.LocalPose()), 1.0f);
    EXPECT_TRUE(w.animation->IsPlaying());
    // Half a cycle on the legs have swapped.
    w.world.StepSeconds(0.5f * length);
    const auto half = w.c.LocalPose();
    EXPECT_GT(animtest::PoseDifference(quarter, half), 20.0f);
}

// Thirty steps of 1/60 s make 0.5 s, so the expected clip times are 0, 0.25, 0.5 and 1.0 s. The
// last one also needs the state's time not to wrap before 1.0 s.
TEST(Animation, SpeedScalesPlaybackAndZeroHoldsThePose) {
    const float speeds[] = {0.0f, 0.5f, 1.0f, 2.0f};
    for (float speed : speeds) {
        Walker w;
        w.animation->GetState("Animation")->speed = speed;
        w.world.Step(30);
        EXPECT_NEAR(w.Time(), 0.5f * speed, 1e-4f) << speed;
    }
}

TEST(Animation, StopRewindsAndLeavesThePose) {
    Walker w;
    w.world.StepSeconds(0.3f);
    w.animation->Stop();
    EXPECT_FALSE(w.animation->IsPlaying());
    // An exact comparison is right here, because a rewind sets the time to zero instead of
    // counting back to it.
    EXPECT_EQ(w.Time(), 0.0f);
    const auto stopped = w.c.LocalPose();
    w.world.StepSeconds(0.3f);
    EXPECT_LT(animtest::PoseDifference(stopped, w.c.LocalPose()), 1e-4f);
    // Play reports whether it knows the clip. The failed call for an unknown name comes second on
    // purpose: the checks after the step show that it did not interrupt the clip started just
    // before.
    EXPECT_TRUE(w.animation->Play("Animation"));
    EXPECT_FALSE(w.animation->Play("NoSuchClip"));
    w.world.StepSeconds(0.5f);
    EXPECT_TRUE(w.animation->IsPlaying("Animation"));
    EXPECT_GT(animtest::PoseDifference(stopped, w.c.LocalPose()), 1.0f);
}

TEST(Animation, DisabledPlayerKeepsTimeAndPose) {
    Walker w;
    w.world.StepSeconds(0.2f);
    w.animation->SetEnabled(false);
    // Read after disabling, so the exact comparison below covers only the time spent disabled.
    const float time = w.Time();
    const auto pose = w.c.LocalPose();
    w.world.StepSeconds(0.5f);
    EXPECT_EQ(w.Time(), time);
    EXPECT_LT(animtest::PoseDifference(pose, w.c.LocalPose()), 1e-4f);
    // Re-enabling carries on from where it was rather than restarting.
    w.animation->SetEnabled(true);
    // One step should bring the time from about 0.2 s to 0.217 s; a restart would show about 0.017
    // s instead.
    w.world.Step();
    EXPECT_NEAR(w.Time(), time + 1.0f / 60.0f, 1e-4f);
}

TEST(Animation, OneShotClipStopsAtItsEnd) {
    Walker w;
    w.animation->AddClip(eng::HumanoidClips::Jump(), "Jump");
    ASSERT_TRUE(w.animation->Play("Jump"));
    // Starting a second clip ends the first, so the final check without a name cannot be held true
    // by the walk cycle.
    EXPECT_FALSE(w.animation->IsPlaying("Animation"));
    // The extra 0.1 s is six steps, enough to carry the time past the end whatever the rounding of
    // the clip's length.
    w.world.StepSeconds(eng::HumanoidClips::Jump().Length() + 0.1f);
    EXPECT_FALSE(w.animation->IsPlaying());
}

// An animation that found no rig (a car's marker animation) stops searching for one, but a rig that
// reaches its hierarchy later, made under it or moved under it, is still posed.
TEST(Animation, ARigThatArrivesLaterIsPosed) {
    enum class Arrives { MadeUnderIt, MovedUnderIt };
    for (const Arrives arrives : {Arrives::MadeUnderIt, Arrives::MovedUnderIt}) {
        test::TestWorld world;
        eng::GameObject* holder = nullptr;
        Animation* animation = nullptr;
        animtest::Character person;
        world.Build([&](eng::Scene& s) {
            holder = s.CreateGameObject("Marker");
            animation = holder->AddComponent<Animation>();
            // Here the rig exists from the start but outside the holder's hierarchy, so the
            // animation still begins with nothing to pose.
            if (arrives == Arrives::MovedUnderIt) {
                person = animtest::MakeCharacter(s, "Pedestrian", {}, 0.0f, false);
            }
        });
        // Half a second without a rig lets the animation give up its search before one arrives;
        // the clip must go on playing meanwhile.
        world.Step(30);
        ASSERT_TRUE(animation->IsPlaying("Animation"));
        if (arrives == Arrives::MadeUnderIt) {
            // MakeCharacter creates its root without a parent, so this case creates the child and
            // builds the rig by hand.
            eng::GameObject* child = world.GetScene().CreateGameObject("Pedestrian", &holder->GetTransform());
            person.root = child;
            person.rig = eng::HumanoidRig::Build(*child);
        } else {
            person.root->GetTransform().SetParent(&holder->GetTransform());
        }
        std::array<eng::Quaternion, eng::cHumanBoneCount> rest;
        rest.fill(eng::Quaternion::Identity());
        // Confirms that the figure is still unposed, so the difference measured after the step can
        // only come from the holder's animation.
        ASSERT_LT(animtest::PoseDifference(person.LocalPose(), rest), 1e-3f);
        world.StepSeconds(0.3f);
        EXPECT_GT(animtest::PoseDifference(person.LocalPose(), rest), 15.0f) << static_cast<int>(arrives);
    }
}

} // namespace
