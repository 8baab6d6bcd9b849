/*
 * Builds the goal cone and the GoalGuide component that works with it, then connects the guide to
 * labels, map camera and mission sequence found by name. The lookups run once, so whatever is
 * created after this call stays unconnected.
 */
#include "world/kinds/GoalMarker.h"

#include "cameras/CameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "engine/ui/Text.h"
#include "missions/CompleteMissions.h"
#include "missions/GoalGuide.h"
#include "world/models/ModelCache.h"
#include "world/places/MapIcons.h"

namespace world {

eng::GameObject* GoalMarker::Build(eng::Scene& scene) {
    eng::GameObject* root = scene.CreateGameObject("GoalGuide");
    eng::GameObject* cone = scene.CreateGameObject("GoalMarker", &root->GetTransform());
    cone->AddComponent<eng::MeshFilter>(
        ModelCache::MeshFor("GoalMarker", [] { return eng::PrimitiveMesh::Cone(0.55f, 1.1f, 12); }));
    // Shared by repeated builds. The unlit shader keeps the mission colour the same in sun and
    // shade.
    static const auto material =
        std::make_shared<eng::Material>("GoalMarker", MapIcons::cMissionColour, eng::Shader::Find("Unlit"));
    cone->AddComponent<eng::MeshRenderer>(material)->SetCastShadows(false);

    auto* guide = root->AddComponent<game::GoalGuide>();
    // The guide sits on the root and holds the cone's transform, so the cone can be moved or
    // switched off without touching the object that runs the guide.
    guide->Marker = &cone->GetTransform();
    // Gives null for a missing object instead of failing, so the guide can be built without that
    // label.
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
    return root;
}

} // namespace world
