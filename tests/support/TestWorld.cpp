/*
 * Brackets each test with an unload and a reset of the engine, and in between registers a builder
 * as a scene, loads it at once and advances it frame by frame.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/Random.h"

namespace test {

TestWorld::TestWorld() {
    eng::SceneManager::UnloadActive();
    mEngine.ResetForNewRun();
    eng::Random::InitState(0);
}

TestWorld::~TestWorld() {
    eng::SceneManager::UnloadActive();
    mEngine.ResetForNewRun();
}

eng::Scene& TestWorld::Build(const std::function<void(eng::Scene&)>& builder, const std::string& name) {
    eng::SceneManager::Register(name, builder);
    eng::SceneManager::LoadImmediately(name);
    return GetScene();
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        mEngine.Frame(dt);
    }
}

void TestWorld::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 2.1 seconds give 126 frames.
    Step(static_cast<int>(seconds * 60.0f + 0.5f));
}

} // namespace test
