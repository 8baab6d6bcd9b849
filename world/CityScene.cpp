#include "world/CityScene.h"

#include "world/WaypointNetwork.h"
#include "world/city/CityBuilder.h"
#include "world/hud/ControllerWiring.h"
#include "world/hud/MapCamera.h"
#include "world/kinds/PlayerBuilder.h"
#include "world/kinds/PlayerCamera.h"
#include "world/places/CityPlaces.h"
#include "world/places/HelicopterBuilder.h"
#include "world/places/PedestrianBuilder.h"
#include "world/places/WalkLoops.h"

namespace world {

std::vector<eng::SceneManager::Stage> CityScene::Stages() {
    return {&BuildWorld,
            [](eng::Scene& scene) { WaypointNetwork::Build(scene); },
            [](eng::Scene& scene) { PlayerCamera::Build(scene, PlayerBuilder::Build(scene)); },
            [](eng::Scene& scene) { PedestrianBuilder::BuildSpawner(scene, WalkLoops::Build(scene)); },
            &BuildVehicles,
            [](eng::Scene& scene) { MapCamera::Build(scene); },
            [](eng::Scene& scene) { ControllerWiring::Build(scene); },
            [](eng::Scene& scene) { CityPlaces::Build(scene, sCity); },
            [](eng::Scene& scene) { CityPlaces::Wire(scene); }};
}

void CityScene::BuildWorld(eng::Scene& scene) {
    sCity = CityBuilder::Build(scene);
}

void CityScene::BuildVehicles(eng::Scene& scene) {
    // The main camera also carries the car chase camera and the helicopter camera, both off until the
    // player boards a vehicle; the helicopter waits on its pad.
    PlayerCamera::AddCarCamera(scene);
    HelicopterBuilder::Build(scene, sCity.helipadCentre);
}

} // namespace world
