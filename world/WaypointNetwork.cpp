/*
 * Turns the lane nodes of the city plan into waypoint markers and joins them to the markers that
 * follow. The joins are found once, by a ray search in a scratch scene, and kept as node indices;
 * Build then makes fresh markers in the real scene and fills their links from those indices. This
 * works because both passes create markers in the order of LaneNodes, so an index means the same
 * node in each.
 */
#include "world/WaypointNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "traffic/Waypoint.h"
#include "world/CityPlan.h"
#include "world/GameLayers.h"

#include <unordered_map>

namespace world {

using eng::Vector3;

eng::GameObject& WaypointNetwork::MakeMarkers(eng::Scene& scene, std::vector<eng::GameObject*>& markers) {
    eng::GameObject& parent = *scene.CreateGameObject("Waypoints");
    const std::vector<LaneNode>& nodes = CityPlan::Get().LaneNodes();
    markers.reserve(nodes.size());
    for (const LaneNode& node : nodes) {
        eng::GameObject& marker = *scene.CreateGameObject("Waypoint", &parent.GetTransform());
        marker.SetLayer(GameLayers::Waypoints);
        marker.GetTransform().SetPosition(node.position);
        // Hill nodes get their direction from the plan; Build leaves them as set here.
        if (node.hill) {
            marker.GetTransform().SetRotation(eng::Quaternion::LookRotation(node.facing - node.position));
        }
        auto* box = marker.AddComponent<eng::BoxCollider>();
        box->SetSize(Vector3(cMarkerSize, cMarkerSize, cMarkerSize));
        box->SetIsTrigger(true);
        auto* waypoint = marker.AddComponent<game::Waypoint>();
        waypoint->TurnN = (node.turns & TurnN) != 0;
        waypoint->TurnE = (node.turns & TurnE) != 0;
        waypoint->TurnS = (node.turns & TurnS) != 0;
        waypoint->TurnW = (node.turns & TurnW) != 0;
        waypoint->TurnNE = (node.turns & TurnNE) != 0;
        waypoint->TurnES = (node.turns & TurnES) != 0;
        waypoint->TurnSW = (node.turns & TurnSW) != 0;
        waypoint->TurnWN = (node.turns & TurnWN) != 0;
        waypoint->UpWaypoint = node.hill;
        waypoint->Waypoint1 = node.hill;
        markers.push_back(&marker);
    }
    return parent;
}

// Returns indices rather than transforms, since the scratch scene and its markers are gone when
// this returns. An entry such as links[3] = {4, 9} means that node 3 leads to nodes 4 and 9.
std::vector<std::vector<int>> WaypointNetwork::Link() {
    // Outside a build scope the markers' colliders join the physics world at once, so the nodes' own
    // ray search can run right here.
    eng::Scene scratch("Waypoint linking");
    std::vector<eng::GameObject*> markers;
    MakeMarkers(scratch, markers);
    std::unordered_map<const eng::Transform*, int> index;
    for (size_t i = 0; i < markers.size(); ++i) {
        index[&markers[i]->GetTransform()] = static_cast<int>(i);
    }
    std::vector<std::vector<int>> links(markers.size());
    for (size_t i = 0; i < markers.size(); ++i) {
        auto* waypoint = markers[i]->GetComponent<game::Waypoint>();
        // The search can only find markers that exist, which is why they are all made before this
        // loop.
        waypoint->GetBools();
        for (const auto& next : waypoint->NextCubes) {
            // at() throws if a found transform isn't one of the markers, where operator[] would
            // quietly add it with index 0.
            links[i].push_back(index.at(next.Get()));
        }
    }
    return links;
}

const std::vector<std::vector<int>>& WaypointNetwork::Links() {
    static const std::vector<std::vector<int>> links = Link();
    return links;
}

eng::GameObject* WaypointNetwork::Find(const eng::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        // Only a root object counts; a child with the same name is passed over.
        if (object->Name() == "Waypoints" && object->GetTransform().Parent() == nullptr) {
            return object.get();
        }
    }
    return nullptr;
}

eng::GameObject& WaypointNetwork::Build(eng::Scene& scene) {
    const std::vector<std::vector<int>>& links = Links();
    std::vector<eng::GameObject*> markers;
    eng::GameObject& parent = MakeMarkers(scene, markers);
    for (size_t i = 0; i < markers.size(); ++i) {
        auto* waypoint = markers[i]->GetComponent<game::Waypoint>();
        for (int next : links[i]) {
            waypoint->NextCubes.emplace_back(&markers[static_cast<size_t>(next)]->GetTransform());
        }
        // A car made on a node takes the node's rotation: facing down its lane, it drives off along the
        // lane instead of swinging round from north first.
        eng::Transform& at = markers[i]->GetTransform();
        // Uses the first link when there are several, and leaves nodes without a link unturned.
        // Height is dropped to keep the car level: an offset of (0, 2, 10) becomes (0, 0, 10).
        if (!waypoint->UpWaypoint && !links[i].empty()) {
            Vector3 ahead =
                markers[static_cast<size_t>(links[i].front())]->GetTransform().Position() - at.Position();
            ahead.y = 0.0f;
            at.SetRotation(eng::Quaternion::LookRotation(ahead));
        }
    }
    return parent;
}

} // namespace world
