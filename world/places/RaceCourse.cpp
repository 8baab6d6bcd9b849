/*
 * Lays trigger gates along the track, then stands two self-driving cars side by side behind its
 * first point. Each car is stripped of its box colliders except the body's, which also gets the
 * component that tracks the race.
 */
#include "world/places/RaceCourse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "traffic/CurrentWaypoint.h"
#include "world/GameLayers.h"
#include "world/places/ProbeCar.h"

#include <string>

namespace world {

using eng::Vector3;

void RaceCourse::Build(eng::Scene& scene, const std::vector<Vector3>& track) {
    // The start heading needs two points; with fewer, nothing is created, not even the root.
    if (track.size() < 2) {
        return;
    }
    eng::Transform& course = scene.CreateGameObject("RaceCourse")->GetTransform();
    eng::Transform& markers = scene.CreateGameObject("Waypoints", &course)->GetTransform();
    // Gates across the track, in driving order.
    for (size_t k = 0; k < track.size(); k += cMarkerEvery) {
        eng::GameObject& gate = *scene.CreateGameObject("Waypoint", &markers);
        // The modulo lets a gate on the last point aim at the first: with 9 points, gates stand at
        // 0, 4 and 8, and the last one looks towards point 0. Dropping the height difference keeps
        // gates upright on slopes.
        Vector3 along = track[(k + 1) % track.size()] - track[k];
        along.y = 0.0f;
        gate.GetTransform().SetPositionAndRotation(track[k] + Vector3(0.0f, 2.0f, 0.0f),
                                                   eng::Quaternion::LookRotation(along));
        auto* box = gate.AddComponent<eng::BoxCollider>();
        box->SetSize(Vector3(12.0f, 4.0f, 1.0f));
        box->SetIsTrigger(true);
    }

    eng::GameObject& cars = *scene.CreateGameObject("Cars", &course);
    cars.SetLayer(GameLayers::Cars);
    Vector3 ahead = track[1] - track[0];
    ahead.y = 0.0f;
    const eng::Quaternion heading = eng::Quaternion::LookRotation(ahead);
    const float yaw = heading.EulerAngles().y;
    for (int k = 0; k < 2; ++k) {
        // The offset is turned into the track's heading: x is -2.5 for the first car and +2.5 for
        // the second, so they stand 5 apart and 8 behind the first point.
        const Vector3 at = track[0] + heading * Vector3(-2.5f + 5.0f * static_cast<float>(k), 0.0f, -8.0f);
        eng::GameObject& car = ProbeCar::Build(scene, &cars.GetTransform(),
                                               ("RaceCar" + std::to_string(k + 1)).c_str(), at, yaw);
        // The tracker ranks every box collider under "Cars": each racer keeps only its body's box, and
        // the body carries the racer's tracker.
        for (eng::BoxCollider* box : car.GetComponentsInChildren<eng::BoxCollider>(true)) {
            // Depends on the name the car model gives its body collider; a box under any other
            // name is destroyed below.
            if (box->GetGameObject().Name() == "CarCollider") {
                box->GetGameObject().SetName("RaceCarBody");
                box->GetGameObject().AddComponent<game::CurrentWaypoint>();
            } else {
                // Removes only the collider component; the object that carried it stays.
                eng::Object::Destroy(box);
            }
        }
    }
}

} // namespace world
