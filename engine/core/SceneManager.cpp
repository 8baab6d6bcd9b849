/*
 * Loads scenes by name from a registry of build stages. LoadScene and LoadSceneAsync only record
 * what is wanted; EndOfFrame does the building and the swap, with a direct request taking
 * precedence over a background load. LoadImmediately, UnloadActive and Shutdown act on the spot.
 * All of them share the same static state.
 */
#include "engine/core/SceneManager.h"

namespace eng {

void SceneManager::Register(const std::string& name, std::vector<Stage> stages) {
    for (auto& entry : sScenes) {
        if (entry.first == name) {
            // Registering a known name replaces its stages in place, so names stay unique and
            // StagesOf can stop at the first match.
            entry.second = std::move(stages);
            return;
        }
    }
    sScenes.emplace_back(name, std::move(stages));
}

bool SceneManager::IsRegistered(const std::string& name) {
    return StagesOf(name) != nullptr;
}

const std::vector<SceneManager::Stage>* SceneManager::StagesOf(const std::string& name) {
    for (const auto& entry : sScenes) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        return false;
    }
    // A second request before the end of the frame overwrites the first, so the last name wins.
    sRequested = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        operation->isDone = true;
        return operation;
    }
    sLoading = std::make_unique<Loading>();
    sLoading->name = name;
    sLoading->scene = std::make_unique<Scene>(name);
    // Held open across frames: Awake waits until the scene is active, when every object exists.
    sLoading->scope = std::make_unique<Scene::BuildScope>(*sLoading->scene);
    sLoading->operation = operation;
    return operation;
}

void SceneManager::ReloadActiveScene() {
    if (sActive) {
        sRequested = sActive->Name();
    }
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The old scene is torn down first so that its components release shared systems before the new ones
    // start.
    sActive.reset();
    sActive = std::move(scene);
}

bool SceneManager::LoadImmediately(const std::string& name) {
    const auto* stages = StagesOf(name);
    if (stages == nullptr) {
        return false;
    }
    sActive.reset();
    sActive = std::make_unique<Scene>(name);
    {
        Scene::BuildScope scope(*sActive);
        for (const auto& stage : *stages) {
            stage(*sActive);
        }
    }
    return true;
}

bool SceneManager::EndOfFrame() {
    if (!sRequested.empty()) {
        const std::string name = std::move(sRequested);
        // Cleared before the build, so that a LoadScene call made by a stage or an Awake hook is
        // kept for the next EndOfFrame.
        sRequested.clear();
        sLoading.reset();
        return LoadImmediately(name);
    }
    if (!sLoading) {
        return false;
    }
    const auto* stages = StagesOf(sLoading->name);
    Loading& loading = *sLoading;
    if (stages != nullptr && loading.nextStage < stages->size()) {
        (*stages)[loading.nextStage](*loading.scene);
        ++loading.nextStage;
        // The extra one in the divisor reserves a step for activation: three stages report 0.25,
        // 0.5 and 0.75, then 1 on the fourth call.
        loading.operation->progress =
            static_cast<float>(loading.nextStage) / static_cast<float>(stages->size() + 1);
        return false;
    }
    std::unique_ptr<Loading> done = std::move(sLoading);
    Activate(std::move(done->scene));
    // Closing the scope lets the deferred hooks run, and by now ActiveScene already returns the
    // new scene.
    done->scope.reset();
    done->operation->progress = 1.0f;
    done->operation->isDone = true;
    return true;
}

void SceneManager::UnloadActive() {
    sLoading.reset();
    sRequested.clear();
    sActive.reset();
}

void SceneManager::Shutdown() {
    UnloadActive();
    sScenes.clear();
}

} // namespace eng
