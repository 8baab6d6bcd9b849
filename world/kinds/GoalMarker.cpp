/*
 * Puts the goal cone and the map's route line under one root object and hands their scripts what
 * they work on. This code runs once, at build time: it finds objects by name and stores pointers,
 * which `GoalGuide` and `GoalRoute` then hold. The guide is wired first because the route keeps a
 * pointer to it.
 */
#include "world/kinds/GoalMarker.h"

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CompleteMissions.h"
#include "missions/GoalGuide.h"
#include "missions/GoalRoute.h"
#include "world/GameLayers.h"
#include "world/WaypointNetwork.h"
#include "world/models/ModelCache.h"
#include "world/places/MapIcons.h"

namespace world {

eng::GameObject* GoalMarker::Build(eng::Scene& scene) {
    eng::GameObject* root = scene.CreateGameObject("GoalGuide");
    eng::GameObject* cone = scene.CreateGameObject("GoalMarker", &root->GetTransform());
    cone->AddComponent<eng::MeshFilter>(
        ModelCache::MeshFor("GoalMarker", [] { return eng::PrimitiveMesh::Cone(0.55f, 1.1f, 12); }));
    // Created on the first call and kept for the life of the program, so a second build shares
    // this material.
    static const auto material =
        std::make_shared<eng::Material>("GoalMarker", MapIcons::cMissionColour, eng::Shader::Find("Unlit"));
    cone->AddComponent<eng::MeshRenderer>(material)->SetCastShadows(false);

    auto* guide = root->AddComponent<game::GoalGuide>();
    guide->Marker = &cone->GetTransform();
    // Gives null both when the object is missing and when it carries no `Text`; inactive objects
    // are searched too, so a hidden label is still found.
    const auto label = [&scene](const char* name) {
        eng::GameObject* found = scene.FindIncludingInactive(name);
        return found != nullptr ? found->GetComponent<eng::Text>() : nullptr;
    };
    guide->GameText = label("GameText");
    guide->ObjectiveText = label("ObjectiveText");
    if (eng::GameObject* map = scene.FindIncludingInactive("Camera1")) {
        guide->Map = map->GetComponent<game::CameraScript>();
    }
    if (eng::GameObject* point = scene.FindIncludingInactive("MissionPoint")) {
        guide->Missions = point->GetComponent<game::CompleteMissions>();
    }
    if (eng::GameObject* pointer = scene.FindIncludingInactive("GoalPointer")) {
        guide->Pointer = pointer->GetComponent<eng::RectTransform>();
    }
    BuildRoute(scene, *root, *guide);
    return root;
}

void GoalMarker::BuildRoute(eng::Scene& scene, eng::GameObject& root, game::GoalGuide& guide) {
    eng::GameObject* line = scene.CreateGameObject("GoalRoute", &root.GetTransform());
    line->SetLayer(GameLayers::MapIcons);
    auto* route = line->AddComponent<game::GoalRoute>();
    route->Guide = &guide;
    // Positions are taken once, in child order. Nodes and links are filled together, so without a
    // lane network neither is touched here.
    if (const eng::GameObject* lanes = WaypointNetwork::Find(scene)) {
        for (const eng::Transform* node : lanes->GetTransform().Children()) {
            route->Nodes.push_back(node->Position());
        }
        route->Links = WaypointNetwork::Links();
    }
    if (eng::GameObject* player = scene.FindIncludingInactive("Player")) {
        route->From = &player->GetTransform();
    }
    // A new, empty mesh for each build, held by both the route and the mesh filter: what is
    // written through `Line` is what the filter's object shows.
    route->Line = std::make_shared<eng::Mesh>();
    route->Line->SetName("GoalRoute");
    line->AddComponent<eng::MeshFilter>(route->Line);
    // A lighter red than the goal's icon, so the icon still reads where the line ends.
    static const auto material = std::make_shared<eng::Material>(
        "GoalRoute", eng::Color(1.0f, 0.38f, 0.3f, 1.0f), eng::Shader::Find("Unlit"));
    line->AddComponent<eng::MeshRenderer>(material)->SetCastShadows(false);
}

} // namespace world
