/*
 * Links a traffic node to its neighbours by casting one ray per flagged direction and storing the
 * markers that are hit. Start counts the flags, and that count is the number of links Update aims
 * for. While SetWaypoints is on, Update repeats the search each frame until enough links exist;
 * Set requests a single extra pass.
 */
#include "traffic/Waypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>

namespace game {

using eng::Vector3;

int Waypoint::CountTurns() const {
    const bool turns[] = {TurnN, TurnE, TurnS, TurnW, TurnNE, TurnES, TurnSW, TurnWN};
    return static_cast<int>(std::count(std::begin(turns), std::end(turns), true));
}

void Waypoint::Start() {
    Draw = true;
    TotalHits = CountTurns();
}

void Waypoint::Update() {
    if (SetWaypoints && static_cast<int>(NextCubes.size()) < TotalHits) {
        GetBools();
    }
    if (Set) {
        GetBools();
        Set = false;
    }
}

void Waypoint::GetBools() {
    struct Direction {
        bool on;
        Vector3 vector;
    };
    const Direction directions[] = {
        {TurnN, Vector3(0, 0, 1)},    {TurnE, Vector3(1, 0, 0)},   {TurnS, Vector3(0, 0, -1)},
        {TurnW, Vector3(-1, 0, 0)},   {TurnNE, Vector3(1, 0, 1)},  {TurnES, Vector3(1, 0, -1)},
        {TurnSW, Vector3(-1, 0, -1)}, {TurnWN, Vector3(-1, 0, 1)},
    };
    const eng::Transform& self = GetGameObject().GetTransform();
    const Vector3 origin = self.Position();
    for (const Direction& d : directions) {
        if (!d.on) {
            continue;
        }
        // Normalizing matters for the diagonals: (1, 0, 1) has length 1.41 and becomes about
        // (0.71, 0, 0.71), a unit direction like the straight ones.
        const Vector3 direction = (UpWaypoint ? self.TransformDirection(d.vector) : d.vector).Normalized();
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(origin, direction, hit, cSearchDistance, cWaypointMask)) {
            continue;
        }
        // The ray reports only its first hit on the marker layer, so an object there with another
        // name ends the search in this direction for this pass.
        if (hit.gameObject == nullptr || hit.gameObject->Name() != "Waypoint") {
            continue;
        }
        eng::Transform* found = &hit.gameObject->GetTransform();
        // Repeated passes meet the same markers again, and two directions can reach one marker;
        // without this test the list would gain duplicates and reach TotalHits too early.
        const bool known =
            std::any_of(NextCubes.begin(), NextCubes.end(),
                        [found](const eng::Ref<eng::Transform>& t) { return t.Get() == found; });
        if (!known) {
            NextCubes.emplace_back(found);
        }
    }
}

void Waypoint::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("Waypoint", "SetWaypoints", &Waypoint::SetWaypoints);
    registry.Field("Waypoint", "Set", &Waypoint::Set);
    registry.Field("Waypoint", "UpWaypoint", &Waypoint::UpWaypoint);
    registry.Field("Waypoint", "Waypoint1", &Waypoint::Waypoint1);
    registry.Field("Waypoint", "TotalHits", &Waypoint::TotalHits);
    registry.Field("Waypoint", "Draw", &Waypoint::Draw);
}

} // namespace game
