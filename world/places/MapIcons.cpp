/*
 * Drops one flat square per place, all at the same fixed height, and registers each place and its
 * icon as a pair on the map camera's script.
 */
#include "world/places/MapIcons.h"

#include "cameras/CameraScript.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "world/places/PlaceKit.h"

#include <string>

namespace world {

void MapIcons::Build(eng::Scene& scene, const std::vector<eng::Transform*>& places) {
    eng::GameObject* map = scene.FindIncludingInactive("Camera1");
    auto* camera = map != nullptr ? map->GetComponent<game::CameraScript>() : nullptr;
    eng::Transform* root = &scene.CreateGameObject("MapIcons")->GetTransform();
    for (size_t i = 0; i < places.size(); ++i) {
        const eng::Vector3 at = places[i]->Position();
        const eng::Color color = i == 0 ? cMissionColour : eng::Color(0.15f, 0.55f, 0.95f);
        eng::GameObject* icon = PlaceKit::MapIcon(scene, root, ("MapIcon" + std::to_string(i)).c_str(),
                                                  eng::Vector3(at.x, cHeight, at.z), color);
        // The two lists grow together, so a place and its icon share an index. When the camera or
        // its script is not found, the icons are still made but go unregistered.
        if (camera != nullptr) {
            camera->Transforms.emplace_back(places[i]);
            camera->Textures.emplace_back(&icon->GetTransform());
        }
    }
}

} // namespace world
