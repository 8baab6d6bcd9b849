// Scenes registered by name, loaded at once or over several frames, and the active scene.
#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Progress of a background scene load; `isDone` once the new scene is active.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

/// Owns the active scene. Loads requested during a frame take effect at the end of that frame.
class SceneManager {
public:
    /// Fills a new scene; a scene may be built in several stages (one per frame when loading in the
    /// background).
    using Stage = std::function<void(Scene&)>;

    static void Register(const std::string& name, std::vector<Stage> stages);
    static void Register(const std::string& name, Stage build) {
        Register(name, std::vector<Stage>{std::move(build)});
    }
    static bool IsRegistered(const std::string& name);

    static Scene* ActiveScene() { return sActive.get(); }
    /// Asks for a scene by name; it replaces the active one at the end of the frame. False for unknown names.
    static bool LoadScene(const std::string& name);
    /// Builds a scene one stage per frame and activates it when the last stage is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Reloads the active scene at the end of the frame.
    static void ReloadActiveScene();
    /// Replaces the active scene now (start-up, tests); not from inside a component hook.
    static bool LoadImmediately(const std::string& name);
    /// Called by the frame loop at the end of a frame: advances background loads, applies requested loads.
    /// Returns true when the active scene changed.
    static bool EndOfFrame();
    /// Drops the active scene and every registration (shutdown, tests).
    static void Shutdown();
    /// Drops the active scene and any load in progress, keeping registrations.
    static void UnloadActive();

private:
    struct Loading {
        std::string name;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<Scene::BuildScope> scope;
        size_t nextStage = 0;
        std::shared_ptr<AsyncOperation> operation;
    };
    static const std::vector<Stage>* StagesOf(const std::string& name);
    static void Activate(std::unique_ptr<Scene> scene);

    static inline std::vector<std::pair<std::string, std::vector<Stage>>> sScenes;
    static inline std::unique_ptr<Scene> sActive;
    static inline std::string sRequested;
    static inline std::unique_ptr<Loading> sLoading;
};

} // namespace eng
