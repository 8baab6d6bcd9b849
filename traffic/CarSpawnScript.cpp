/*
 * Keeps traffic topped up by creating cars at waypoints where the player is unlikely to see them
 * appear. Update runs a countdown and, below a cap, asks GetSpawnTransform for a node;
 * GetVisibility first applies range and view cone, then a ray and a check for cars, and CreateCar
 * hands the chosen node to the new car's SeekSteer. TotalCars is shared with SeekSteer, which
 * takes one off when it removes a car, so a spawn has to add exactly one. Start must have run
 * first, since it fills the node list, the player and the camera that the search reads.
 */
#include "traffic/CarSpawnScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Store.h"
#include "engine/render/Camera.h"
#include "traffic/SeekSteer.h"
#include "traffic/Waypoint.h"

namespace game {

using eng::Vector3;

namespace {

constexpr float cNearest = 10.0f;
constexpr int cRangeFrom = 40;
constexpr int cRangeTo = 60;
constexpr float cViewCone = 0.3f;
constexpr float cSightLength = 100.0f;
constexpr float cFreeRadius = 4.0f;
/// Off-screen fallback: in front of the camera and within the farthest range limit, with no draw of its
/// own.
constexpr float cAhead = 0.0f;
constexpr float cOffScreenReach = static_cast<float>(cRangeTo - 1);
constexpr int cMissesBeforeOffScreen = 3;
/// A node this far (in screen widths) past the screen's left or right edge is off the screen; the slack
/// keeps a car's body, a few metres either side of its node, out of the picture too.
constexpr float cScreenSlack = 0.1f;

} // namespace

void CarSpawnScript::Start() {
    SpawnTimer = 1.0f;
    eng::GameObject* player = eng::GameObject::Find("Player");
    Player = player != nullptr ? &player->GetTransform() : nullptr;

    if (Waypoints) {
        Waypoints->SetActive(false);
    }
    const auto startCar = [this](const eng::PrefabRef& car, const eng::Ref<eng::GameObject>& node) {
        if (!node) {
            return;
        }
        if (eng::GameObject* copy = CreateCar(car, node->GetTransform())) {
            copy->SetName("Car");
        }
    };
    startCar(Car4, Waypoint1);
    startCar(Car1, Waypoint2);

    eng::Camera* camera = eng::Camera::Main();
    CameraTransform = camera != nullptr ? &camera->GetTransform() : nullptr;

    NewWaypoints.clear();
    SpawnWaypoints.clear();
    if (Waypoints) {
        // The root was switched off above, so the search has to include inactive objects or it
        // would find no nodes.
        for (Waypoint* waypoint : Waypoints->GetComponentsInChildren<Waypoint>(true)) {
            NewWaypoints.emplace_back(waypoint);
            if (!waypoint->Waypoint1) {
                SpawnWaypoints.emplace_back(waypoint);
            }
        }
    }

    SpawnTimerFloat = eng::Store::Instance().GetFloat("SpawnTimer");
    CameraDistance = 8.0f;
    TotalCars = cStartCount;
    SpawnCar5 = false;
}

void CarSpawnScript::Update() {
    SpawnTimer -= eng::Time::DeltaTime();
    if (SpawnTimer <= 0.0f) {
        // An interval of 2 seconds is above 1.5 and gives a cap of 10 cars; one of 1 second gives
        // 20.
        const int cap = SpawnTimerFloat > cFastInterval ? cSmallCap : cLargeCap;
        if (TotalCars < cap) {
            SpawnRandomCar();
        }
        // Restarted even when no car was made, so a failed search waits a whole interval before
        // the next one.
        SpawnTimer = SpawnTimerFloat;
    }

    // One mission car at a time: the request is repeated every frame until the car is found, and a car
    // already on its way answers it.
    const bool missionCarLives = mMissionCar && mMissionCar->MissionCar;
    if (SpawnCar5 && !missionCarLives) {
        SpawnPoint = GetSpawnTransform();
        if (SpawnPoint) {
            if (eng::GameObject* copy = CreateCar(Car5, *SpawnPoint)) {
                if (SeekSteer* driver = copy->GetComponent<SeekSteer>()) {
                    driver->MissionCar = true;
                    mMissionCar = driver;
                }
                ++TotalCars;
            }
        }
    }
    SpawnCar5 = false;
}

void CarSpawnScript::SpawnRandomCar() {
    SpawnPoint = GetSpawnTransform();
    if (!SpawnPoint) {
        return;
    }
    if (CreateCar(GetRandomCar(), *SpawnPoint) != nullptr) {
        ++TotalCars;
    }
}

eng::GameObject* CarSpawnScript::CreateCar(const eng::PrefabRef& car, eng::Transform& node) {
    if (!car) {
        return nullptr;
    }
    eng::GameObject* copy = car->Instantiate(GetGameObject().GetScene(), node.Position(), node.Rotation());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->GetTransform().SetParent(&GetTransform());
    // SeekSteer::Start reads these fields, so they must be set before it runs. SetSpawn keeps it
    // from drawing a start node of its own, and a copy that comes out inactive is switched on only
    // once the fields are in place.
    if (SeekSteer* driver = copy->GetComponent<SeekSteer>()) {
        driver->WaypointsObject = Waypoints;
        driver->CurrentWaypointNew = &node;
        driver->SetSpawn = true;
    }
    if (!copy->ActiveSelf()) {
        copy->SetActive(true);
    }
    return copy;
}

const eng::PrefabRef& CarSpawnScript::GetRandomCar() const {
    const eng::PrefabRef* cars[] = {&Car1, &Car2, &Car3, &Car4, &Car5, &Car6};
    // The upper bound is excluded, so the draw is 1 to 6 and the index 0 to 5: a draw of 5 picks
    // Car5. An empty slot makes CreateCar return null, and no car is counted.
    return *cars[eng::Random::Range(1, 7) - 1];
}

eng::Transform* CarSpawnScript::GetSpawnTransform() {
    if (SpawnWaypoints.empty()) {
        return nullptr;
    }
    // Trying one random candidate first spreads the cars over the nodes, since the search after it
    // runs in list order and favours the front.
    const int index = eng::Random::Range(0, static_cast<int>(SpawnWaypoints.size()));
    if (Waypoint* node = SpawnWaypoints[static_cast<size_t>(index)].Get();
        node != nullptr && GetVisibility(*node)) {
        return &node->GetTransform();
    }
    if (eng::Transform* found = SpawnTransform()) {
        mMisses = 0;
        return found;
    }
    // Only a place with no hidden node at all, attempt after attempt, takes the off-screen fallback.
    ++mMisses;
    // The first two misses return null and the third goes to the fallback. The count is not reset
    // here, so further misses keep using the fallback until SpawnTransform finds a node.
    return mMisses >= cMissesBeforeOffScreen ? OffScreenTransform() : nullptr;
}

eng::Transform* CarSpawnScript::OffScreenTransform() {
    if (!Player || !CameraTransform) {
        return nullptr;
    }
    // The nearest such node, so that its car is soon in the picture rather than driving off unseen.
    eng::Transform* nearest = nullptr;
    // Serves as range limit and as best distance so far: it starts at 59, so nodes at 45, 30 and
    // 50 that pass the other tests leave the one at 30 as the result.
    float nearestDistance = cOffScreenReach;
    for (const eng::Ref<Waypoint>& candidate : SpawnWaypoints) {
        Waypoint* node = candidate.Get();
        if (node == nullptr) {
            continue;
        }
        const Vector3 position = node->GetTransform().Position();
        const float d = GetDistance(position, Player->Position());
        const Vector3 toNode = (position - CameraTransform->Position()).Normalized();
        if (d > cNearest && d < nearestDistance &&
            Vector3::Dot(CameraTransform->Forward(), toNode) >= cAhead && !OnScreen(position) &&
            !CarNear(position)) {
            nearest = &node->GetTransform();
            nearestDistance = d;
        }
    }
    return nearest;
}

bool CarSpawnScript::OnScreen(const Vector3& position) const {
    const eng::Camera* camera = CameraTransform->GetGameObject().GetComponent<eng::Camera>();
    if (camera == nullptr) {
        return true;
    }
    const Vector3 viewport = camera->WorldToViewportPoint(position);
    // Height is not tested, so a node above or below the picture still counts as on the screen. In
    // front of the camera, x = 1.05 is on because of the slack and x = 1.2 is off.
    return viewport.z > 0.0f && viewport.x >= -cScreenSlack && viewport.x <= 1.0f + cScreenSlack;
}

eng::Transform* CarSpawnScript::SpawnTransform() {
    for (const eng::Ref<Waypoint>& candidate : SpawnWaypoints) {
        if (Waypoint* node = candidate.Get(); node != nullptr && GetVisibility(*node)) {
            return &node->GetTransform();
        }
    }
    return nullptr;
}

bool CarSpawnScript::GetVisibility(const Waypoint& node) {
    // Despite the names, IsVisible1 must be true (in range and in the cone) and IsVisible false
    // (hidden and free of cars). The order spares nodes out of range the ray.
    return IsVisible1(node) && !IsVisible(node.GetTransform().Position());
}

bool CarSpawnScript::IsVisible1(const Waypoint& node) const {
    if (!Player || !CameraTransform) {
        return false;
    }
    const Vector3 position = node.GetTransform().Position();
    const float d = GetDistance(position, Player->Position());
    // A new limit from 40 to 59 is drawn on each call. A node 30 away is in range whatever is
    // drawn, one 50 away needs a draw of 51 to 59, and one 59 or more away is refused.
    const int limit = eng::Random::Range(cRangeFrom, cRangeTo);
    if (d <= cNearest || d >= static_cast<float>(limit)) {
        return false;
    }
    const Vector3 toNode = (position - CameraTransform->Position()).Normalized();
    return Vector3::Dot(CameraTransform->Forward(), toNode) >= cViewCone;
}

bool CarSpawnScript::IsVisible(const Vector3& position) {
    const Vector3 camera = CameraTransform ? CameraTransform->Position() : Vector3::Zero();
    const float eye = Player ? Player->Position().y - 0.3f : 0.0f;
    const Vector3 origin = position + Vector3(0.0f, 3.0f, 0.0f);
    const Vector3 toward = Vector3(camera.x, eye, camera.z) - origin;
    eng::RaycastHit hit;
    // No hit within 100 means that nothing screens the node, so it counts as seen and is refused;
    // so does a ray of zero length, which has no direction.
    if (toward.SqrMagnitude() <= 0.0f || !eng::Physics::Raycast(origin, toward, hit, cSightLength, Buildings,
                                                                eng::QueryTriggerInteraction::Ignore)) {
        return true;
    }
    if (Vector3::Distance(hit.point, camera) <= CameraDistance) {
        return true;
    }
    return CarNear(position);
}

bool CarSpawnScript::CarNear(const Vector3& position) {
    eng::Physics::OverlapSphereNonAlloc(position, cFreeRadius, mOverlaps);
    for (const eng::Collider* collider : mOverlaps) {
        if (collider->GetGameObject().Name() == "CarCollider") {
            return true;
        }
    }
    return false;
}

float CarSpawnScript::GetDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return eng::Mathf::Sqrt(dx * dx + dz * dz);
}

void CarSpawnScript::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CarSpawnScript", "SpawnPoint", &CarSpawnScript::SpawnPoint);
    registry.Field("CarSpawnScript", "SpawnTimer", &CarSpawnScript::SpawnTimer);
    registry.Field("CarSpawnScript", "Buildings", &CarSpawnScript::Buildings);
}

} // namespace game
