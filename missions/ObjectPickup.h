// Mission pickup and finish points: boxes, the bomb, the helicopter packages and the destinations.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flags/ObjectPickup.h"

namespace eng {
class GameObject;
} // namespace eng

namespace game {

/// On a trigger volume of a mission point. While a mission runs, the player touching the point raises
/// the flags the mission sequence reads; the point's own object name says what it is.
class ObjectPickup : public eng::Component, public flags::ObjectPickup {
public:
    /// Hidden whenever no mission runs.
    eng::Ref<eng::GameObject> FinishPoint;
    eng::Ref<eng::GameObject> Mission5Bomb;
    eng::Ref<eng::GameObject> Mission5PickUpPoint;
    eng::Ref<eng::GameObject> Mission7Box;
    eng::Ref<eng::GameObject> Mission7PickUpPoint;
    eng::Ref<eng::GameObject> Mission8Box1;
    eng::Ref<eng::GameObject> Mission8Box2;
    eng::Ref<eng::GameObject> Mission8Box3;

    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void Register();

private:
    static void RaiseFinish();
};

} // namespace game
