// The procedural clips keep the figure standing on the ground and moving the way it faces.
#include "engine/anim/HumanoidClips.h"
#include "engine/anim/Animation.h"
#include "tests/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using eng::HumanBone;

namespace {

// Lowest and highest ankle over one play-through of a clip on a figure standing at the origin.
struct Sweep {
    float lowestAnkle = 1e9f;
    float highestAnkle = -1e9f;
    float highestHips = -1e9f;
};

Sweep Play(const eng::AnimationClip& clip) {
    test::TestWorld world;
    animtest::Character c;
    eng::Animation* player = nullptr;
    world.Build([&](eng::Scene& s) {
        c = animtest::MakeCharacter(s, "Figure", {}, 0.0f, false);
        player = c.root->AddComponent<eng::Animation>();
    });
    player->AddClip(clip, "Clip");
    player->Play("Clip");
    Sweep sweep;
    const int frames = static_cast<int>(clip.Length() * 60.0f);
    for (int i = 0; i < frames; ++i) {
        world.Step();
        const float left = c.At(HumanBone::LeftFoot).y;
        const float right = c.At(HumanBone::RightFoot).y;
        sweep.lowestAnkle = std::min({sweep.lowestAnkle, left, right});
        sweep.highestAnkle = std::max({sweep.highestAnkle, std::min(left, right)});
        sweep.highestHips = std::max(sweep.highestHips, c.At(HumanBone::Hips).y);
    }
    return sweep;
}

TEST(HumanoidClips, GroundedClipsKeepAFootOnTheGround) {
    const char* grounded[] = {"Idle",     "Walk",           "Run",         "CrouchIdle",    "CrouchWalk",
                              "AimIdle",  "AimWalkForward", "AimWalkBack", "AimStrafeLeft", "AimStrafeRight",
                              "EnterCar", "SitInCar",       "ExitCar",     "Reload",        "PedestrianWalk"};
    for (const char* name : grounded) {
        const eng::AnimationClip* clip = eng::HumanoidClips::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        const Sweep sweep = Play(*clip);
        // The ankle sits 5 cm above the sole; the supporting foot neither sinks nor floats.
        EXPECT_GT(sweep.lowestAnkle, 0.04f) << name;
        EXPECT_LT(sweep.highestAnkle, 0.06f) << name;
    }
}

TEST(HumanoidClips, CrouchingAndSittingLowerTheHips) {
    const struct {
        const char* name;
        float highestHips;
    } cases[] = {{"CrouchIdle", 0.6f}, {"CrouchWalk", 0.65f}, {"SitInCar", 0.6f}};
    for (const auto& tc : cases) {
        EXPECT_LT(Play(*eng::HumanoidClips::Find(tc.name)).highestHips, tc.highestHips) << tc.name;
    }
}

} // namespace
