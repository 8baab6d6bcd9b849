// A small street for the traffic tests: a player, a main camera, waypoint markers and real car models.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "traffic/CarScript.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"
#include "vehicles/RotateWheels.h"
#include "world/models/CarModel.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test_traffic {

/// The layer the tests put their occluding walls on.
constexpr int cBuildingLayer = 18;
constexpr uint32_t cBuildingMask = 1u << cBuildingLayer;

/// The objects of one street scene.
struct Street {
    eng::GameObject* player = nullptr;
    eng::GameObject* camera = nullptr;
    eng::GameObject* waypoints = nullptr;
    std::vector<Waypoint*> nodes;

    /// The player at a position, the camera 4 units behind it looking along +z, and (unless told
    /// otherwise) a flat "Roads" surface at height 0.
    void Setup(eng::Scene& scene, const eng::Vector3& playerAt, bool withRoad = true) {
        if (withRoad) {
            eng::GameObject* road = scene.CreateGameObject("Roads");
            road->GetTransform().SetPosition(eng::Vector3(0, -0.5f, 0));
            road->AddComponent<eng::BoxCollider>()->SetSize(eng::Vector3(600, 1, 600));
        }
        player = scene.CreateGameObject("Player");
        player->SetTag("Player");
        player->GetTransform().SetPosition(playerAt);
        camera = scene.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<eng::Camera>();
        camera->GetTransform().SetPosition(playerAt + eng::Vector3(0, 2, -4));
        waypoints = scene.CreateGameObject("Waypoints");
    }

    /// A marker under "Waypoints", linked to nothing yet.
    Waypoint* Node(eng::Scene& scene, const eng::Vector3& at, bool marked = false) {
        eng::GameObject* marker = scene.CreateGameObject("Waypoint", &waypoints->GetTransform());
        marker->SetLayer(2);
        marker->GetTransform().SetPosition(at);
        marker->AddComponent<eng::BoxCollider>();
        Waypoint* node = marker->AddComponent<Waypoint>();
        node->Waypoint1 = marked;
        nodes.push_back(node);
        return node;
    }

    static void Link(Waypoint* from, Waypoint* to) { from->NextCubes.emplace_back(&to->GetTransform()); }

    /// A wall on the building layer.
    static eng::GameObject* Wall(eng::Scene& scene, const eng::Vector3& at, const eng::Vector3& size) {
        eng::GameObject* wall = scene.CreateGameObject("Building");
        wall->SetLayer(cBuildingLayer);
        wall->GetTransform().SetPosition(at);
        wall->AddComponent<eng::BoxCollider>()->SetSize(size);
        return wall;
    }

    /// A complete traffic car with its driver, damage state and spinning wheels.
    SeekSteer* Car(eng::Scene& scene, int style = 1, eng::Transform* parent = nullptr) const {
        world::CarParts parts = world::CarModel::Build(scene, world::CarStyle::Traffic(style), parent);
        parts.root->AddComponent<CarScript>();
        RotateWheels* wheels = parts.root->AddComponent<RotateWheels>();
        wheels->Player = &player->GetTransform();
        wheels->Wheel1 = parts.wheels[0];
        wheels->Wheel2 = parts.wheels[1];
        wheels->Wheel3 = parts.wheels[2];
        wheels->Wheel4 = parts.wheels[3];
        SeekSteer* driver = parts.root->AddComponent<SeekSteer>();
        driver->Player = &player->GetTransform();
        driver->Buildings = cBuildingMask;
        driver->WaypointsObject = waypoints;
        return driver;
    }

    /// A car placed on a node, as the spawner hands it over.
    SeekSteer* CarOn(eng::Scene& scene, Waypoint* node) const {
        SeekSteer* driver = Car(scene);
        driver->CurrentWaypointNew = &node->GetTransform();
        driver->SetSpawn = true;
        return driver;
    }

    /// A template building a traffic car of this street.
    eng::PrefabRef Template(int style) const {
        const Street* self = this;
        return std::make_shared<eng::Prefab>(
            "Car", [self, style](eng::Scene& scene) { return &self->Car(scene, style)->GetGameObject(); });
    }
};

/// A collider standing for something that touches a car, with the given tag and name.
inline eng::BoxCollider* Toucher(eng::Scene& scene, const std::string& tag,
                                 const std::string& name = "Toucher") {
    eng::GameObject* object = scene.CreateGameObject(name);
    object->SetTag(tag);
    object->GetTransform().SetPosition(eng::Vector3(0, -50, 0));
    return object->AddComponent<eng::BoxCollider>();
}

} // namespace game::test_traffic
