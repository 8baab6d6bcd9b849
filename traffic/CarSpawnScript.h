// The traffic spawner: keeps the streets around the player populated.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "flags/CarSpawnScript.h"

#include <cstdint>
#include <vector>

namespace eng {
class Collider;
} // namespace eng

namespace game {

class SeekSteer;
class Waypoint;

/// The one spawner of the city. At a fixed interval it puts a traffic car on a waypoint ahead of the
/// player, at medium range and hidden from the camera behind buildings; on request it puts the mission
/// car. Its shared flags hold the live-car count and the traffic settings.
class CarSpawnScript : public eng::Component, public flags::CarSpawnScript {
public:
    /// Car templates; the random choice takes `Car1` to `Car6`, `Car5` is also the mission car.
    eng::PrefabRef Car1;
    eng::PrefabRef Car2;
    eng::PrefabRef Car3;
    eng::PrefabRef Car4;
    eng::PrefabRef Car5;
    eng::PrefabRef Car6;
    eng::PrefabRef Car7;
    /// The node chosen for the latest spawn.
    eng::Ref<eng::Transform> SpawnPoint;
    float SpawnTimer = 0.0f;
    /// The parent of all waypoints.
    eng::Ref<eng::GameObject> Waypoints;
    std::vector<eng::Ref<Waypoint>> NewWaypoints;
    /// Every waypoint not marked `Waypoint1`, in hierarchy order.
    std::vector<eng::Ref<Waypoint>> SpawnWaypoints;
    /// Layers that hide a spawn point from the camera.
    uint32_t Buildings = 0;
    /// The nodes of the two cars created at start-up.
    eng::Ref<eng::GameObject> Waypoint1;
    eng::Ref<eng::GameObject> Waypoint2;
    eng::Ref<eng::Transform> CameraTransform;

    /// Live cars at start-up (the two start-up cars are not counted on top).
    static constexpr int cStartCount = 9;
    /// The cap is `cSmallCap` with an interval above `cFastInterval`, else `cLargeCap`.
    static constexpr int cSmallCap = 10;
    static constexpr int cLargeCap = 20;
    static constexpr float cFastInterval = 1.5f;

    /// Tries one spawn.
    void SpawnRandomCar();
    /// A template among `Car1` to `Car6`.
    const eng::PrefabRef& GetRandomCar() const;
    /// A suitable node: a random candidate, else the first suitable one in order, else the first
    /// off-screen one, else null.
    eng::Transform* GetSpawnTransform();
    /// The first suitable candidate in order, or null.
    eng::Transform* SpawnTransform();
    /// Where no node is hidden behind a building (out on an open crossing or a straight street), the
    /// nearest candidate in front of the camera, 10 to 59 away, off the screen's sides and free of cars.
    eng::Transform* OffScreenTransform();
    /// True when the position lies in the camera's picture between its left and right edges.
    bool OnScreen(const eng::Vector3& position) const;
    /// In range, ahead of the camera, hidden and free of cars.
    bool GetVisibility(const Waypoint& node);
    /// The range and view-cone test.
    bool IsVisible1(const Waypoint& node) const;
    /// True when the camera can see the position or a car already stands there.
    bool IsVisible(const eng::Vector3& position);
    /// Horizontal distance (x and z only).
    static float GetDistance(const eng::Vector3& a, const eng::Vector3& b);

    void Start() override;
    void Update() override;

    static void Register();

private:
    /// True when a traffic car's collider lies within reach of the position.
    bool CarNear(const eng::Vector3& position);
    /// Copies a template onto a node under the spawner and hands the node to its driver.
    eng::GameObject* CreateCar(const eng::PrefabRef& car, eng::Transform& node);

    std::vector<eng::Collider*> mOverlaps;
    /// The latest mission car, while it lives.
    eng::Ref<SeekSteer> mMissionCar;
    /// Spawn searches in a row that found no hidden node.
    int mMisses = 0;
};

} // namespace game
