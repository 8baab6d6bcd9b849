/*
 * Builds a red marker with a trigger zone and fills its ObjectPickup component from the given
 * props. ForCars starts from the same point and adds a larger tagged zone as a child, so the props
 * are treated alike in both cases.
 */
#include "world/kinds/PickupPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "missions/ObjectPickup.h"
#include "world/places/PlaceKit.h"

namespace world {

eng::GameObject* PickupPoint::Build(eng::Scene& scene, eng::Transform* parent, const char* name,
                                    const eng::Vector3& ground, const eng::Vector3& zone,
                                    const PickupProps& props) {
    eng::GameObject* point = PlaceKit::RedMarker(scene, parent, name, ground, zone);
    auto* pickup = point->AddComponent<game::ObjectPickup>();
    // A caller cannot name a point that does not exist yet, so null stands for the new point. With
    // empty props, FinishPoint and both pickup points all refer to it.
    const auto orSelf = [point](eng::GameObject* named) { return named != nullptr ? named : point; };
    pickup->FinishPoint = orSelf(props.finishPoint);
    // The satchel, box and packages are passed on as given: null here means there is no such
    // object, not the point itself.
    pickup->Mission5Bomb = props.satchel;
    pickup->Mission5PickUpPoint = orSelf(props.satchelPoint);
    pickup->Mission7Box = props.box;
    pickup->Mission7PickUpPoint = orSelf(props.boxPoint);
    pickup->Mission8Box1 = props.packages[0];
    pickup->Mission8Box2 = props.packages[1];
    pickup->Mission8Box3 = props.packages[2];
    return point;
}

eng::GameObject* PickupPoint::ForCars(eng::Scene& scene, eng::Transform* parent, const char* name,
                                      const eng::Vector3& ground, const eng::Vector3& zone,
                                      const PickupProps& props) {
    // The point comes first because the hint zone needs it as parent and position. The zone
    // measures 28 by 4 by 28 and is placed 2 up, half its height.
    eng::GameObject* point = Build(scene, parent, name, ground, zone, props);
    // A child without a body of its own: its contacts reach only itself, never the point's pickup.
    eng::GameObject* hint = PlaceKit::Zone(scene, &point->GetTransform(), "EnterTextArea",
                                           point->GetTransform().Position() + eng::Vector3(0.0f, 2.0f, 0.0f),
                                           eng::Vector3(2.0f * cHintReach, 4.0f, 2.0f * cHintReach));
    hint->SetTag("ShowEnterText");
    return point;
}

} // namespace world
