/*
 * Adds a walk clip and a walking behaviour to a ready-made figure, and wraps that assembly in
 * prefabs. The spawner is then given one prefab per look and the loops to walk; building it calls
 * only Template, not Build.
 */
#include "world/places/PedestrianBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "traffic/CharacterAnimation.h"
#include "traffic/SpawnCharacters.h"
#include "world/GameLayers.h"
#include "world/models/PersonModel.h"

#include <memory>

namespace world {

eng::GameObject* PedestrianBuilder::Build(eng::Scene& scene, int look, eng::Transform* parent) {
    eng::GameObject* body = PersonModel::BuildPedestrian(scene, look, parent);
    auto* walk = body->AddComponent<eng::Animation>();
    walk->AddClip(eng::HumanoidClips::PedestrianWalk(), eng::Animation::cDefaultState);
    auto* walker = body->AddComponent<game::CharacterAnimation>();
    walker->SetWaypoints = true;
    walker->MovingForce = cMovingForce;
    // Waypoint boxes and the spots by car doors are found by rays but bump into nothing: no obstacle.
    walker->ObstacleLayers = ~((1u << GameLayers::Waypoints) | (1u << GameLayers::Markers));
    return body;
}

// The look is captured by value because the lambda outlives this call. It leaves out the parent,
// so each walker made from a template gets the default null one.
eng::PrefabRef PedestrianBuilder::Template(int look) {
    return std::make_shared<eng::Prefab>("Pedestrian",
                                         [look](eng::Scene& scene) { return Build(scene, look); });
}

eng::GameObject* PedestrianBuilder::BuildSpawner(eng::Scene& scene,
                                                 const std::vector<eng::GameObject*>& loops) {
    eng::GameObject* holder = scene.CreateGameObject("SpawnCharacters");
    auto* spawner = holder->AddComponent<game::SpawnCharacters>();
    // Looks run from 0 to cLooks - 1 and are pushed in that order.
    for (int look = 0; look < cLooks; ++look) {
        spawner->Characters1.push_back(Template(look));
    }
    for (eng::GameObject* loop : loops) {
        spawner->WayPoints1.emplace_back(loop);
    }
    return holder;
}

} // namespace world
