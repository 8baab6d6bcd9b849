// The animation step allocates nothing once running, whatever the game sets in Update and in the IK hook.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorSystem.h"
#include "tests/anim/AnimTestRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

} // namespace

namespace {

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// Every plain form is replaced so that allocation and release always pair up. GCC sees the inlined
// malloc behind a replaced new meet free in a replaced delete and calls it a mismatch; it is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using eng::Animator;
using Goal = eng::Animator::IKGoal;

TEST(AnimationStep, AllocatesNothingPerFrame) {
    test::TestWorld world;
    animtest::Character player;
    animtest::IKHook* hook = nullptr;
    world.Build([&](eng::Scene& s) {
        player = animtest::MakeCharacter(s, "Player");
        hook = player.root->AddComponent<animtest::IKHook>();
        for (int i = 0; i < 5; ++i) {
            animtest::Character walker = animtest::MakeCharacter(
                s, "Pedestrian", {2.0f * static_cast<float>(i), 0.0f, 4.0f}, 0.0f, false);
            walker.root->AddComponent<eng::Animation>();
        }
    });
    hook->onIK = [](Animator& a, int) {
        // The names the game uses, some longer than a short-string buffer.
        a.SetFloat("CarEnterMultiplier", 1.5f);
        a.SetFloat("CarExitMultiplier", 1.2f);
        a.SetFloat("GoForward", 0.5f);
        a.SetBool("Aiming", true);
        a.SetLookAtWeight(1.0f);
        a.SetLookAtPosition({0.0f, 1.6f, 10.0f});
        a.SetIKPositionWeight(Goal::RightHand, 1.0f);
        a.SetIKPosition(Goal::RightHand, {0.2f, 1.3f, 0.5f});
    };
    player.animator->SetBool("Reloading", true);
    player.animator->SetLayerWeight(1, 1.0f);
    world.StepSeconds(0.5f);

    // The counter does see allocations.
    gCounting = true;
    const std::string longName(64, 'x');
    gCounting = false;
    ASSERT_GE(gAllocations.load(), 1);

    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 30; ++frame) {
        eng::AnimatorSystem::Instance().Update(world.GetScene(), 1.0f / 60.0f);
        player.animator->SetFloat("Speed", 0.02f * static_cast<float>(frame));
        player.animator->Play("ExitCar");
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

} // namespace
