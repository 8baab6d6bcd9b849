/*
 * Sets up the game values and layer names, then registers two scenes by a build function each and
 * the city by its list of stages.
 */
#include "world/SceneCatalog.h"

#include "engine/core/SceneManager.h"
#include "game/GameValues.h"
#include "world/CityScene.h"
#include "world/GameLayers.h"
#include "world/StartScreens.h"

namespace world {

void SceneCatalog::RegisterAll() {
    game::GameValues::RegisterAll();
    GameLayers::Define();
    eng::SceneManager::Register("StartScreen 1", &StartScreens::BuildSplash);
    eng::SceneManager::Register("StartScreen", &StartScreens::BuildLoading);
    eng::SceneManager::Register("FreeRoam 2", CityScene::Stages());
}

} // namespace world
