/*
 * Turns contacts with a mission point into the flags that drive the mission. OnTriggerEnter
 * combines the name of its own object, the current mission number and what entered, then raises
 * flags and hides what was picked up. Contacts count only while a mission runs; between missions
 * Update keeps the finish point hidden.
 */
#include "missions/ObjectPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "flags/CompleteMissions.h"
#include "flags/GUIControls.h"

namespace game {
namespace {

// Accepts null, so a point can leave references it does not need unset.
void Deactivate(eng::GameObject* object) {
    if (object != nullptr) {
        object->SetActive(false);
    }
}

} // namespace

// Static, so both flags are shared by all points and not kept per object.
void ObjectPickup::RaiseFinish() {
    EnteredFinish = true;
    CanStartCompletionCountdown = true;
}

void ObjectPickup::Update() {
    if (!flags::CompleteMissions::MissionsCompleting && FinishPoint != nullptr && FinishPoint->ActiveSelf()) {
        FinishPoint->SetActive(false);
    }
}

void ObjectPickup::OnTriggerEnter(eng::Collider& other) {
    const eng::GameObject& entering = other.GetGameObject();
    const std::string& point = GetGameObject().Name();
    const int kind = static_cast<int>(flags::CompleteMissions::CurrentMissionInt);
    const bool running = flags::CompleteMissions::MissionsCompleting;
    // The player on foot or in a car, told apart by tag only; the helicopter is recognised by its
    // layer further down.
    const bool player = entering.CompareTag("Player") || entering.CompareTag("PlayerCar") ||
                        entering.CompareTag("MissionCar");
    if (player && running) {
        // Mission 1 also needs its own car to be driven; missions 6, 7 and 9 accept any of the
        // three tags.
        if (point == "FinishPoint" &&
            ((kind == 1 && flags::GUIControls::DrivingMission1Car) || kind == 6 || kind == 7 || kind == 9)) {
            RaiseFinish();
        }
        if (point == "Mission6Pointred" && kind == 6 && flags::GUIControls::DrivingMission6Car) {
            RaiseFinish();
        }
        // The pickup points check only their name, not the mission number, so they work in
        // whichever mission has them active.
        if (point == "Mission7PickUpPoint") {
            PickedUpBox = true;
            StartPickupCountdown = true;
            Deactivate(Mission7PickUpPoint.Get());
            Deactivate(Mission7Box.Get());
            // Takes back the permission that touching FinishPoint earlier in mission 7 may have
            // given; EnteredFinish keeps its value.
            CanStartCompletionCountdown = false;
        }
        if (point == "Mission5PickUpPoint") {
            PickedUpBomb = true;
            StartPickupCountdown = true;
            Deactivate(Mission5Bomb.Get());
            Deactivate(Mission5PickUpPoint.Get());
        }
    }
    if (!running) {
        return;
    }
    // Stands outside the player check, so the helicopter needs none of the player tags.
    if (entering.Layer() == eng::LayerMask::NameToLayer("Helicopter")) {
        if (point == "PickUpPoint1") {
            PickedUpBox1 = true;
            Deactivate(Mission8Box1.Get());
        } else if (point == "PickUpPoint2") {
            PickedUpBox2 = true;
            Deactivate(Mission8Box2.Get());
        } else if (point == "PickUpPoint3") {
            PickedUpBox3 = true;
            Deactivate(Mission8Box3.Get());
        } else if (point == "Mission10FinishPoint") {
            // This finish has a flag of its own and leaves EnteredFinish alone.
            EnteredM10FinishPoint = true;
            CanStartCompletionCountdown = true;
        }
    }
    // In mission 2 the car named CopCar must arrive, not the player.
    if (kind == 2 && entering.Name() == "CopCar") {
        RaiseFinish();
    }
}

void ObjectPickup::Register() {
    eng::Registry& registry = eng::Registry::Instance();
    registry.Field("ObjectPickup", "FinishPoint", &ObjectPickup::FinishPoint);
    registry.Field("ObjectPickup", "Mission5Bomb", &ObjectPickup::Mission5Bomb);
    registry.Field("ObjectPickup", "Mission5PickUpPoint", &ObjectPickup::Mission5PickUpPoint);
    registry.Field("ObjectPickup", "Mission7Box", &ObjectPickup::Mission7Box);
    registry.Field("ObjectPickup", "Mission7PickUpPoint", &ObjectPickup::Mission7PickUpPoint);
    registry.Field("ObjectPickup", "Mission8Box1", &ObjectPickup::Mission8Box1);
    registry.Field("ObjectPickup", "Mission8Box2", &ObjectPickup::Mission8Box2);
    registry.Field("ObjectPickup", "Mission8Box3", &ObjectPickup::Mission8Box3);
}

} // namespace game
