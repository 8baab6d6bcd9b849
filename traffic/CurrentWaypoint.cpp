/*
 * Scores how far a racing car has come round a loop of markers and turns the scores into a rank.
 * Start gathers the markers and the rival cars once; after that, trigger contacts move the marker
 * count, and Update turns count and distance into Completion before ranking it. Rivals are read as
 * they stand, so a car that updates later in the frame is compared by its previous score.
 */
#include "traffic/CurrentWaypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"

#include <limits>

namespace game {

namespace {

// Goes depth-first, a parent before its children, so a marker's index follows the hierarchy order,
// which is the order OnTriggerEnter checks contacts against.
void CollectDescendants(eng::Transform& parent, std::vector<eng::Ref<eng::Transform>>& out) {
    for (eng::Transform* child : parent.Children()) {
        out.emplace_back(child);
        CollectDescendants(*child, out);
    }
}

/// The nearest object named "Cars" above `car`, or null.
eng::GameObject* EnclosingCars(const eng::Transform& car) {
    for (eng::Transform* t = car.Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().Name() == "Cars") {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

} // namespace

void CurrentWaypoint::Start() {
    // A scene may hold other objects named "Cars" and "Waypoints" (the player's cars, a street
    // network): a car inside a "Cars" takes that one and the "Waypoints" beside it.
    eng::GameObject* ownCars = EnclosingCars(GetTransform());
    eng::Transform* race = ownCars != nullptr ? ownCars->GetTransform().Parent() : nullptr;
    eng::Transform* ownCourse = race != nullptr ? race->Find("Waypoints") : nullptr;

    Waypoints.clear();
    eng::GameObject* course =
        ownCourse != nullptr ? &ownCourse->GetGameObject() : eng::GameObject::Find("Waypoints");
    WaypointsTransform = course != nullptr ? &course->GetTransform() : nullptr;
    if (WaypointsTransform) {
        CollectDescendants(*WaypointsTransform, Waypoints);
    }
    // The count starts at 1, so marker 1 is taken as passed and, on a longer course, the first
    // contact to advance it is marker 2.
    CurrentWaypointInt = 1.0f;
    Waypoint = Waypoints.empty() ? nullptr : Waypoints[0];
    TotalWaypoints = static_cast<float>(Waypoints.size());

    Cars = ownCars != nullptr ? ownCars : eng::GameObject::Find("Cars");
    Vehicles.clear();
    mRivals.clear();
    if (Cars) {
        for (eng::BoxCollider* box : Cars->GetComponentsInChildren<eng::BoxCollider>()) {
            Vehicles.emplace_back(&box->GetTransform());
            // Kept index for index with Vehicles, null included, because CalculatePosition reads
            // both lists with one index.
            mRivals.emplace_back(box->GetGameObject().GetComponent<CurrentWaypoint>());
        }
    }
    NextWaypoint = 1;
}

void CurrentWaypoint::Update() {
    const float distance =
        Waypoint ? eng::Vector3::Distance(GetTransform().Position(), Waypoint->Position()) : 0.0f;
    // With 10 markers, a count of 3 and 25 units to Waypoint, Completion is 50 / 25 + 100 * 3 / 10
    // = 32. Zero distance, or no Waypoint, gives infinity instead of a division by zero.
    const float closeness = distance > 0.0f ? 50.0f / distance : std::numeric_limits<float>::infinity();
    Completion = closeness + 100.0f * CurrentWaypointInt / TotalWaypoints;
    CalculatePosition();
}

void CurrentWaypoint::CalculatePosition() {
    int beaten = 0;
    for (size_t i = 0; i < Vehicles.size(); ++i) {
        if (Vehicles[i].Get() == &GetTransform()) {
            continue;
        }
        const CurrentWaypoint* rival = mRivals[i].Get();
        if (rival != nullptr && rival->Completion < Completion) {
            ++beaten;
        }
    }
    // The car's own entry is in the size but is never beaten: among 4 cars, beating 3 gives 4 - 3
    // = 1. A tie, or an entry without a CurrentWaypoint, counts as ahead.
    Position = static_cast<int>(Vehicles.size()) - beaten;
}

void CurrentWaypoint::OnTriggerEnter(eng::Collider& other) {
    if (other.GetGameObject().GetComponent<eng::BoxCollider>() == nullptr ||
        other.GetGameObject().Name() != "Waypoint" || Waypoints.empty()) {
        return;
    }
    const float count = static_cast<float>(Waypoints.size());
    // Advances first and checks afterwards: at count 3, touching marker 4 gives 4 == 4 and stands,
    // while touching marker 6 gives 4 != 6 and falls back to 3. After the last marker the count
    // wraps to 1.
    CurrentWaypointInt = CurrentWaypointInt < count ? CurrentWaypointInt + 1.0f : 1.0f;
    Waypoint = Waypoints[static_cast<size_t>(CurrentWaypointInt) - 1];
    for (size_t i = 0; i < Waypoints.size(); ++i) {
        if (Waypoints[i].Get() == &other.GetTransform()) {
            NextWaypoint = static_cast<int>(i) + 1;
        }
    }
    if (static_cast<int>(CurrentWaypointInt) != NextWaypoint) {
        HitOtherWaypoint = true;
        CurrentWaypointInt -= 1.0f;
    } else {
        HitOtherWaypoint = false;
    }
}

void CurrentWaypoint::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("CurrentWaypoint", "WaypointsTransform", &CurrentWaypoint::WaypointsTransform);
    registry.Field("CurrentWaypoint", "Waypoint", &CurrentWaypoint::Waypoint);
    registry.Field("CurrentWaypoint", "CurrentWaypointInt", &CurrentWaypoint::CurrentWaypointInt);
    registry.Field("CurrentWaypoint", "Completion", &CurrentWaypoint::Completion);
    registry.Field("CurrentWaypoint", "Position", &CurrentWaypoint::Position);
    registry.Field("CurrentWaypoint", "TotalWaypoints", &CurrentWaypoint::TotalWaypoints);
    registry.Field("CurrentWaypoint", "Cars", &CurrentWaypoint::Cars);
    registry.Field("CurrentWaypoint", "NextWaypoint", &CurrentWaypoint::NextWaypoint);
    registry.Field("CurrentWaypoint", "HitOtherWaypoint", &CurrentWaypoint::HitOtherWaypoint);
}

} // namespace game
