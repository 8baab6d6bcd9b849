// Particle emission and ageing, without drawing.
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// The quality level belongs to the whole process, and one test here leaves it changed, so SetUp
// resets it before the world is built. The scene pointer is borrowed from world and valid only as
// long as it.
struct ParticleTest : ::testing::Test {
    void SetUp() override {
        eng::QualitySettings::Reset();
        scene = &world.Build([](eng::Scene&) {});
    }
    test::TestWorld world;
    eng::Scene* scene = nullptr;
};

TEST_F(ParticleTest, ExplosionBurstsOnceAndEndsByItself) {
    eng::GameObject* go = scene->CreateGameObject("Boom");
    auto* boom = go->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::Explosion);
    world.Step(1);
    EXPECT_TRUE(boom->IsPlaying());
    // The burst count is a lower bound, since further particles may be emitted in the same step.
    EXPECT_GE(boom->ParticleCount(), boom->Settings().burst);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(boom->IsPlaying()) << "a one-shot effect stops emitting after its duration";
    // Emission has ended by now, so this time serves only to let the remaining particles die.
    world.StepSeconds(2.0f);
    EXPECT_EQ(boom->ParticleCount(), 0);
}

TEST_F(ParticleTest, LowerQualityEmitsFewerParticles) {
    int counts[2] = {0, 0};
    for (int level : {0, 2}) {
        eng::QualitySettings::SetQualityLevel(level);
        eng::GameObject* go = scene->CreateGameObject("Smoke");
        auto* smoke = go->AddComponent<eng::ParticleSystem>(eng::ParticlePreset::TyreSmoke);
        smoke->Settings().playOnAwake = false;
        // Play and 30 calls of Simulate drive the effect for one second. The world itself is not
        // stepped here, so no time is added from there.
        smoke->Play();
        for (int i = 0; i < 30; ++i) {
            smoke->Simulate(1.0f / 30.0f);
        }
        // Maps level 0 to slot 0 and level 2 to slot 1.
        counts[level / 2] = smoke->ParticleCount();
    }
    // Without this lower limit, two nearly empty effects would make the ratio below meaningless.
    // With 50 particles at level 2, level 0 must stay under 30.
    EXPECT_GT(counts[1], 20);
    EXPECT_LT(counts[0], counts[1] * 0.6f);
}

} // namespace
