// The missions' pickup and finish points: a red marker with its trigger and the pickup component.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
} // namespace eng

namespace world {

/// The objects a pickup point hides when it is touched; built before the points that name them. A point
/// left unnamed (none) is the point being built itself.
struct PickupProps {
    /// Hidden whenever no mission runs.
    eng::GameObject* finishPoint = nullptr;
    eng::GameObject* satchel = nullptr;
    eng::GameObject* satchelPoint = nullptr;
    eng::GameObject* box = nullptr;
    eng::GameObject* boxPoint = nullptr;
    eng::GameObject* packages[3] = {};
};

/// Builds each point whole: marker ring, trigger of `zone` size and `ObjectPickup` with its references.
class PickupPoint {
public:
    /// A point the player reaches on foot, in a car or in the helicopter.
    static eng::GameObject* Build(eng::Scene& scene, eng::Transform* parent, const char* name,
                                  const eng::Vector3& ground, const eng::Vector3& zone,
                                  const PickupProps& props);
    /// A point meant to be driven into: a wider ring around it, tagged "ShowEnterText", tells a driver
    /// who comes near how to use it.
    static eng::GameObject* ForCars(eng::Scene& scene, eng::Transform* parent, const char* name,
                                    const eng::Vector3& ground, const eng::Vector3& zone,
                                    const PickupProps& props);

    /// Half the width of the hint ring around a point meant for cars.
    static constexpr float cHintReach = 14.0f;
};

} // namespace world
