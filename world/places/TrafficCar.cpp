/*
 * Wraps the assembly of a traffic car in a prefab: the model is built in the chosen style and made
 * drivable, then given wheel rotation and a driver. References to the player and camera are looked
 * up in the scene on each run.
 */
#include "world/places/TrafficCar.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "traffic/SeekSteer.h"
#include "vehicles/RotateWheels.h"
#include "world/GameLayers.h"
#include "world/kinds/CarKit.h"
#include "world/models/CarModel.h"
#include "world/models/CarParts.h"
#include "world/models/CarStyle.h"

namespace world {

eng::PrefabRef TrafficCar::Template(int style) {
    return std::make_shared<eng::Prefab>("Car", [style](eng::Scene& s) {
        const CarParts parts = CarModel::Build(s, CarStyle::Traffic(style));
        eng::GameObject* car = parts.root;
        // Inactive objects count too, so a hidden player is found. If there is none, both the
        // wheels and the driver get a null player.
        eng::GameObject* player = s.FindIncludingInactive("Player");
        CarKit::MakeDrivable(s, parts);
        auto* wheels = car->AddComponent<game::RotateWheels>();
        wheels->Player = player != nullptr ? &player->GetTransform() : nullptr;
        wheels->Wheel1 = parts.wheels[0];
        wheels->Wheel2 = parts.wheels[1];
        wheels->Wheel3 = parts.wheels[2];
        wheels->Wheel4 = parts.wheels[3];
        // The legacy animation player marks a traffic car for the mission that looks for its police car.
        car->AddComponent<eng::Animation>();
        auto* driver = car->AddComponent<game::SeekSteer>();
        driver->Player = wheels->Player;
        driver->Buildings = SightMask();
        driver->damping = cDamping;
        // Without a main camera, the driver's camera reference is left as the component created
        // it.
        if (eng::GameObject* camera = s.FindIncludingInactive("Main Camera")) {
            driver->CameraTransform = &camera->GetTransform();
        }
        return car;
    });
}

// Shifts bind tighter than the bitwise or, so each term is one layer's bit and the result is their
// union.
uint32_t TrafficCar::SightMask() {
    return 1u << GameLayers::Building | 1u << GameLayers::Ground | 1u << GameLayers::Player |
           1u << GameLayers::Helicopter;
}

} // namespace world
