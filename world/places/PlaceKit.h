// Small building blocks of the city's named places: trigger zones, bare points, red markers and props.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Makes the objects the game finds by name. Meshes and materials are shared by every marker.
class PlaceKit {
public:
    /// A box trigger centred at `centre` on the default layer (where players, cars and the helicopter
    /// all touch it).
    static eng::GameObject* Zone(eng::Scene& scene, eng::Transform* parent, const char* name,
                                 const eng::Vector3& centre, const eng::Vector3& size);
    /// An empty object whose position is all the game reads.
    static eng::GameObject* Point(eng::Scene& scene, eng::Transform* parent, const char* name,
                                  const eng::Vector3& position);
    /// A glowing red ring on the ground with no collider; `zoneSize`, when not zero, adds a box trigger.
    static eng::GameObject* RedMarker(eng::Scene& scene, eng::Transform* parent, const char* name,
                                      const eng::Vector3& ground, const eng::Vector3& zoneSize = {});
    /// A drawn box with a solid (or, with `trigger`, a trigger) collider of the same size.
    static eng::GameObject* Crate(eng::Scene& scene, eng::Transform* parent, const char* name,
                                  const eng::Vector3& centre, const eng::Vector3& size,
                                  const eng::Color& color, bool trigger = false);
    /// A flat unlit square seen only by the map camera.
    static eng::GameObject* MapIcon(eng::Scene& scene, eng::Transform* parent, const char* name,
                                    const eng::Vector3& position, const eng::Color& color);
};

} // namespace world
