#include "world/SceneCatalog.h"

#include "engine/core/SceneManager.h"
#include "game/GameValues.h"

namespace world {

void SceneCatalog::RegisterAll() {
    game::GameValues::RegisterAll();
    // The start screen, its loading stage and the city; each grows as its builders arrive.
    eng::SceneManager::Register("StartScreen 1", [](eng::Scene&) {});
    eng::SceneManager::Register("StartScreen", [](eng::Scene&) {});
    eng::SceneManager::Register("FreeRoam 2", [](eng::Scene&) {});
}

} // namespace world
