// Builds the tank and wires its turret controls.
#include "world/places/TankBuilder.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "vehicles/TankControls.h"
#include "world/places/PlaceKit.h"

namespace world {

using eng::Vector3;

namespace {

const eng::Color cOlive(0.33f, 0.37f, 0.2f);

} // namespace

// Parts are nested hull, turret, pivot, barrel, so each turns with the one before it, yet all are
// placed by positions measured from the ground point. The hull spans heights 0.2 to 1.4 and the
// turret 1.4 to 2.2, so one rests exactly on the other.
eng::GameObject* TankBuilder::Build(eng::Scene& scene, eng::Transform* parent, const Vector3& ground) {
    eng::GameObject* tank = PlaceKit::Crate(scene, parent, "Tank", ground + Vector3(0.0f, 0.8f, 0.0f),
                                            Vector3(6.0f, 1.2f, 3.2f), cOlive);
    eng::GameObject* turret =
        PlaceKit::Crate(scene, &tank->GetTransform(), "Turret", ground + Vector3(-0.3f, 1.8f, 0.0f),
                        Vector3(2.6f, 0.8f, 2.2f), cOlive);
    // The turret's front face is at x = 1.0, so the breech sits 0.1 inside it.
    const Vector3 breech = ground + Vector3(0.9f, 1.9f, 0.0f);
    eng::GameObject* pivot = PlaceKit::Point(scene, &turret->GetTransform(), "RotationPoint", breech);
    eng::GameObject* barrel = PlaceKit::Point(scene, &pivot->GetTransform(), "Barrel", breech);
    // A crate is placed by its centre, so half the length forward makes the tube start at the
    // breech and end at the muzzle, x = 0.9 to 4.3.
    PlaceKit::Crate(scene, &barrel->GetTransform(), "BarrelTube",
                    breech + Vector3(0.5f * cBarrelLength, 0.0f, 0.0f), Vector3(cBarrelLength, 0.25f, 0.25f),
                    cOlive);
    PlaceKit::Point(scene, &barrel->GetTransform(), "Muzzle", breech + Vector3(cBarrelLength, 0.0f, 0.0f));

    auto* controls = tank->AddComponent<game::TankControls>();
    controls->Tank = tank;
    controls->Barrel = barrel;
    controls->RotationPoint = &pivot->GetTransform();
    return tank;
}

} // namespace world
