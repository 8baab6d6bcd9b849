// Cost of one frame's animation step for the player and a street of pedestrians.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace eng;

constexpr float cFrame = 1.0f / 60.0f;

// Holds a weapon the way the weapons component does: both hands on grips, the head on the aim point.
class GripHook : public Component {
public:
    // The goals are worked out afresh in world space from the object's present pose. At the origin
    // facing +z the chest is (0, 1.35, 0), the right hand's goal (0, 1.35, 0.45) and the left
    // hand's (0.05, 1.35, 0.6).
    void OnAnimatorIK(int) override {
        // The result is used without a test, so this component belongs on an object that has an
        // Animator; BuildCrowd adds that first.
        Animator* animator = GetComponent<Animator>();
        const Vector3 chest = GetTransform().Position() + Vector3{0.0f, 1.35f, 0.0f};
        animator->SetLookAtWeight(1.0f);
        animator->SetLookAtPosition(chest + GetTransform().Forward() * 10.0f);
        for (auto goal : {Animator::IKGoal::LeftHand, Animator::IKGoal::RightHand}) {
            animator->SetIKPositionWeight(goal, 1.0f);
            animator->SetIKRotationWeight(goal, 1.0f);
        }
        animator->SetIKPosition(Animator::IKGoal::RightHand, chest + GetTransform().Forward() * 0.45f);
        animator->SetIKPosition(Animator::IKGoal::LeftHand,
                                chest + GetTransform().Forward() * 0.6f + GetTransform().Right() * 0.05f);
        animator->SetIKRotation(Animator::IKGoal::RightHand, GetTransform().Rotation());
        animator->SetIKRotation(Animator::IKGoal::LeftHand, GetTransform().Rotation());
    }
};

// The player aiming and walking, plus `pedestrians` walkers on the legacy player (or on full animators).
Scene& BuildCrowd(int pedestrians, bool pedestriansUseAnimators) {
    // Both parameters are captured by copy, so the builder does not depend on this call's locals
    // if the scene is loaded again later.
    SceneManager::Register("Crowd", [=](Scene& scene) {
        GameObject* player = scene.CreateGameObject("Player");
        HumanoidRig::Build(*player);
        auto* animator = player->AddComponent<Animator>();
        animator->SetBool("Aiming", true);
        animator->SetFloat("GoForward", 0.6f);
        animator->SetFloat("Turnx", 0.3f);
        animator->SetBool("Reloading", true);
        animator->SetLayerWeight(1, 1.0f);
        player->AddComponent<GripHook>();
        for (int i = 0; i < pedestrians; ++i) {
            GameObject* walker = scene.CreateGameObject("Pedestrian");
            walker->GetTransform().SetPosition({2.0f * static_cast<float>(i), 0.0f, 5.0f});
            HumanoidRig::Build(*walker);
            if (pedestriansUseAnimators) {
                walker->AddComponent<Animator>()->SetFloat("Speed", 0.5f);
            } else {
                // Speeds rise from 1.00 to 1.19 over twenty walkers, so their clips drift apart
                // instead of sampling the same moment.
                walker->AddComponent<Animation>()->GetState("Animation")->speed = 1.0f + 0.01f * i;
            }
        }
    });
    SceneManager::LoadImmediately("Crowd");
    return *SceneManager::ActiveScene();
}

void AnimationStep(benchmark::State& state, bool pedestriansUseAnimators) {
    // Declared first so that the engine outlives the scene, which is unloaded at the end of this
    // function.
    Engine engine;
    Scene& scene = BuildCrowd(static_cast<int>(state.range(0)), pedestriansUseAnimators);
    // One full frame runs the components' start-up before the animation step is timed alone.
    engine.Frame(cFrame);
    // Only this loop is timed; building the crowd and the full frame above stay out of the figure.
    for (auto _ : state) {
        AnimatorSystem::Instance().Update(scene, cFrame);
    }
    SceneManager::UnloadActive();
}

void PlayerAndLegacyWalkers(benchmark::State& state) {
    AnimationStep(state, false);
}

void PlayerAndAnimatedWalkers(benchmark::State& state) {
    AnimationStep(state, true);
}

} // namespace

// The argument arrives as state.range(0), the number of pedestrians, so 21 rigs are in the scene
// with the player.
BENCHMARK(PlayerAndLegacyWalkers)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayerAndAnimatedWalkers)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
