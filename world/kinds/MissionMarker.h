// The red mission marker that starts the ten missions, with the mission sequence and its references.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// Builds the marker whole: a tall red column with a capsule trigger, the guidance arrow and
/// `CompleteMissions` wired to every place, car and HUD label the missions use.
class MissionMarker {
public:
    /// Built after everything the missions name: the HUD, the helicopter, the map camera and the places.
    static eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent, const eng::Vector3& ground);
};

} // namespace world
