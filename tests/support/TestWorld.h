// Headless fixture: builds a scene from a function, steps frames and reads the result.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Engine.h"

#include <functional>
#include <string>

namespace test {

/// One fresh engine state per test: time, seed and shared flags at their start-up values.
class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    /// Registers a scene made by `builder` and makes it the active scene.
    eng::Scene& Build(const std::function<void(eng::Scene&)>& builder, const std::string& name = "Test");
    /// Runs frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    /// Runs 60 frames per second of simulated time.
    void StepSeconds(float seconds);
    eng::Scene& GetScene() const { return *eng::SceneManager::ActiveScene(); }
    eng::Engine& GetEngine() { return mEngine; }

private:
    eng::Engine mEngine;
};

} // namespace test
