// The smallest program on the engine: one scene, one component, a few frames.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <cstdio>

namespace {

class Spinner : public eng::Component {
public:
    // Scaling by the frame time makes the turn 90 degrees a second at any frame rate.
    void Update() override { GetTransform().Rotate({0.0f, 90.0f * eng::Time::DeltaTime(), 0.0f}); }
};

} // namespace

int main() {
    // The scene is loaded by name, so its builder has to be registered first.
    eng::SceneManager::Register(
        "Hello", [](eng::Scene& scene) { scene.CreateGameObject("Cube")->AddComponent<Spinner>(); });
    eng::SceneManager::LoadImmediately("Hello");
    eng::Scene& scene = *eng::SceneManager::ActiveScene();
    for (int frame = 0; frame < 60; ++frame) {
        // The frame time must be set before the update reads it. Sixty frames of 1/60 second make
        // one second, so about 90 degrees.
        eng::Time::BeginFrame(1.0f / 60.0f, 1.0f / 60.0f);
        scene.RunStarts();
        scene.RunUpdate();
        scene.FlushDestroys(eng::Time::DeltaTime());
    }
    // Read before the shutdown below, while the scene is still in use.
    const eng::Vector3 euler = scene.Find("Cube")->GetTransform().EulerAngles();
    std::printf("Cube turned to %.1f degrees\n", static_cast<double>(euler.y));
    eng::SceneManager::Shutdown();
    return 0;
}
